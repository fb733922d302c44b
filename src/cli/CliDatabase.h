#pragma once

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

namespace vediv::cli {

class Console;

// The year's database as the window reaches it, for the commands that need it: the year from the
// program folder's own settings file (the status bar's year), the start-up test of
// "QALO" + ano + ".FDB", the window's connection and the entity's row.
class CliDatabase
{
public:
    // The first row of "select * from cadcli"; empty texts when the table has no row.
    struct Entity
    {
        QString clnt1;
        QString pren;
        QString mexer; // empty when the column does not exist
    };

    explicit CliDatabase(const db::PathEnvironment &environment);
    ~CliDatabase();
    CliDatabase(const CliDatabase &) = delete;
    CliDatabase &operator=(const CliDatabase &) = delete;

    // "ano" of the program folder's settings file, as typed; no default, as at the window's start-up.
    const QString &ano() const { return m_ano; }
    QString nomeBanco() const;
    // The database's path as the connection opens it (path code "B").
    QString databasePath() const;

    // The start-up test: true when the year's database opens (attached and let go again).
    bool exists() const;
    // "Base de Dados do sistema não encontrada QALO<ano>.FDB!!! O Sistema será finalizado."
    QString notFoundText() const;
    // The start-up test; when it fails, its cause goes to the console's standard error (the
    // not-found text for a missing database).
    bool existsOrReport(Console &console) const;

    // The window's connection (created and opened on first use); the host hears what its
    // before-connect step has to say.
    db::TConexao &conexao(ICommandHost &host);
    Entity readEntity(ICommandHost &host);

private:
    db::SettingsPaths m_paths;
    QString m_ano;
    std::unique_ptr<db::TConexao> m_conexao;
};

} // namespace vediv::cli
