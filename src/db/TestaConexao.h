#pragma once

#include "db/DatabaseCredentials.h"
#include "db/SettingsPaths.h"

#include <QString>

namespace vediv::db {

// Whether the database file NomeBanco, in the folder of the path code Codigo, opens with the
// suite's connection settings. The first upper-case "D" of the code becomes "B" ("D" -> "B",
// "TD" -> "TB"): the database is named as the client reaches it, "host:path" in server mode.
// A real attach, detached again at once; every failure to open (missing file, no server, user
// refused) gives false and leaves nothing attached. A failure of the path code itself (a folder
// that cannot be created, a year that is no number) reaches the caller.
bool TestaConexao(const QString &NomeBanco, const QString &Codigo, const SettingsPaths &paths = SettingsPaths(),
                  const DatabaseCredentials &credentials = DatabaseCredentials::fromEnvironment());

// The path code TestaConexao opens: its first upper-case "D" replaced by "B".
QString databaseCodeFor(const QString &Codigo);

} // namespace vediv::db
