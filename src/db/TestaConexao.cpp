/*
 * Derives the path code whose folder is opened and tests a database by diagnosing a connection to
 * it, where an empty failure means success.
 */
#include "db/TestaConexao.h"

#include "db/ConnectionFailure.h"

namespace vediv::db {

QString databaseCodeFor(const QString &Codigo)
{
    QString code = Codigo;
    // The match is case-sensitive: "td" stays "td", while "DD" becomes "BD".
    const qsizetype at = code.indexOf(QLatin1Char('D'), 0, Qt::CaseSensitive);
    if (at >= 0)
        code[at] = QLatin1Char('B');
    return code;
}

bool TestaConexao(const QString &NomeBanco, const QString &Codigo, const SettingsPaths &paths,
                  const DatabaseCredentials &credentials)
{
    return !ConnectionFailure::diagnose(NomeBanco, Codigo, paths, credentials);
}

} // namespace vediv::db
