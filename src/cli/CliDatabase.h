#pragma once

#include "core/Exercicio.h"
#include "db/ConnectionFailure.h"
#include "db/PathEnvironment.h"
#include "db/SettingsPaths.h"

#include <QString>

#include <memory>

namespace vediv {
class ICommandHost;
}

namespace vediv::db {
class TConexao;
}

namespace vediv::services {
class YearDatabase;
}

namespace vediv::cli {

class Console;

// The year's database as the window reaches it, for the commands that need it: the year from the
// program folder's own settings file (the window's budget year), the start-up test of
// "QALO" + ano + ".FDB", and the year's database the window opens.
class CliDatabase
{
public:
    explicit CliDatabase(const db::PathEnvironment &environment);
    // Another year's database of the same installation: "QALO" + ano + ".FDB" in that year's folder.
    CliDatabase(const db::PathEnvironment &environment, const QString &ano);
    ~CliDatabase();
    CliDatabase(const CliDatabase &) = delete;
    CliDatabase &operator=(const CliDatabase &) = delete;

    // "ano" of the program folder's settings file, as typed; no default, as at the window's start-up.
    const QString &ano() const { return m_ano; }
    // The same year as the commands take it.
    Exercicio exercicio() const { return Exercicio(m_ano); }
    QString nomeBanco() const;
    // The database's path as the connection opens it (path code "B").
    QString databasePath() const;

    // The start-up test: true when the year's database opens (attached and let go again).
    bool exists() const;
    // "Base de Dados do sistema não encontrada QALO<ano>.FDB!!! O Sistema será finalizado."
    QString notFoundText() const;
    // The start-up test, telling why it failed; nothing (false) when the database opens.
    db::ConnectionFailure failure() const;
    // The start-up test; when it fails, its cause goes to the console's standard error (the
    // not-found text for a missing database).
    bool existsOrReport(Console &console) const;

    // The year's database on the window's connection (created and opened on first use), with the
    // entity's values and the commands' services; the host hears what its before-connect step has
    // to say.
    services::YearDatabase &year(ICommandHost &host);

private:
    db::SettingsPaths m_paths;
    QString m_ano;
    std::unique_ptr<db::TConexao> m_conexao;
    std::unique_ptr<services::YearDatabase> m_year;
};

} // namespace vediv::cli
