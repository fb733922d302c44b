#pragma once

#include "db/DatabaseCredentials.h"
#include "db/SettingsPaths.h"

#include <QString>

namespace vediv::db {

// Why a database of the suite could not be opened, in the clerk's words. A missing database keeps
// the suite's own "Base de Dados do sistema não encontrada ..." text; every other cause (settings
// file unreadable, user refused, server down or silent, database in use, file that is no database)
// says what happened, with the path or the server, instead of claiming the file is missing.
struct ConnectionFailure
{
    enum class Kind {
        None,
        SettingsUnreadable,
        NotFound,
        LoginRefused,
        ServerRefused,
        ServerSilent,
        InUse,
        NotADatabase,
        NoAccess,
        Other,
    };

    Kind kind = Kind::None;
    QString message; // complete, Portuguese; empty for None

    explicit operator bool() const { return kind != Kind::None; }

    // TestaConexao, telling why it failed: the database NomeBanco in the folder of the path code
    // Codigo, attached with the suite's settings and let go again.
    static ConnectionFailure diagnose(const QString &NomeBanco, const QString &Codigo,
                                      const SettingsPaths &paths = SettingsPaths(),
                                      const DatabaseCredentials &credentials = DatabaseCredentials::fromEnvironment());

    // The failure for an attach of `path` that failed with these Firebird codes and system error.
    static ConnectionFailure classify(const QString &NomeBanco, const QString &path, const std::vector<long> &codes,
                                      int systemError, const QString &clientText);

    // The settings file that the paths read, when it exists and cannot be read; nothing otherwise.
    static ConnectionFailure unreadableSettings(const SettingsPaths &paths);
};

} // namespace vediv::db
