#pragma once

#include "db/ConnectionFailure.h"
#include "db/DatabaseCredentials.h"
#include "db/SettingsPaths.h"

#include <functional>

namespace vediv {
class ICommandHost;
}

namespace vediv::db {

// What the connections' before-connect steps need from the program: where the settings are, the
// suite's user, and, when the database is missing, someone to tell and a way to end the program.
// The window passes its message boxes and a request that ends the program once control is back in
// its event loop; tests pass a recorder and a flag.
struct ConnectionServices
{
    SettingsPaths paths;
    DatabaseCredentials credentials = DatabaseCredentials::fromEnvironment(paths.environment());
    // May be null: the message is then not shown.
    ICommandHost *host = nullptr;
    // May be empty: nothing asks the program to end.
    std::function<void()> endApplication = {};

    // The not-found box (caption "Erro na Base de Dados", error icon) and the end request.
    void reportDatabaseNotFound(const QString &nomeBanco) const;
    // "Base de Dados do sistema não encontrada " + NomeBanco + "!!! O Sistema será finalizado."
    static QString databaseNotFoundText(const QString &nomeBanco);
    // The same box and end request for any cause: the not-found text for a missing database, the
    // cause followed by "O Sistema será finalizado." for the others.
    void reportConnectionFailure(const ConnectionFailure &failure) const;
};

} // namespace vediv::db
