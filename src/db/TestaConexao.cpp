#include "db/TestaConexao.h"

#include "core/Exceptions.h"
#include "db/TConexao.h"

#include <exception>

namespace vediv::db {

QString databaseCodeFor(const QString &Codigo)
{
    QString code = Codigo;
    const qsizetype at = code.indexOf(QLatin1Char('D'), 0, Qt::CaseSensitive);
    if (at >= 0)
        code[at] = QLatin1Char('B');
    return code;
}

bool TestaConexao(const QString &NomeBanco, const QString &Codigo, const SettingsPaths &paths,
                  const DatabaseCredentials &credentials)
{
    const QString path = paths.RetornaCaminho(databaseCodeFor(Codigo)) + NomeBanco;

    TConexao conexao(QStringLiteral("TestaConexao"),
                     {{QStringLiteral("DriverName"), QStringLiteral("FB")},
                      {QStringLiteral("User_Name"), credentials.userName},
                      {QStringLiteral("Password"), credentials.password},
                      {QStringLiteral("SQLDialect"), QStringLiteral("3")},
                      {QStringLiteral("BlobSize"), QStringLiteral("-1")},
                      {QStringLiteral("IsolationLevel"), QStringLiteral("ReadCommitted")},
                      {QStringLiteral("RoleName"), QStringLiteral("RoleName")},
                      {QStringLiteral("CommitRetain"), QStringLiteral("False")},
                      {QStringLiteral("Trim Char"), QStringLiteral("False")},
                      {QStringLiteral("UseUnicode"), QStringLiteral("False")},
                      {QStringLiteral("DataBase"), path}});
    try {
        conexao.Open();
        conexao.Close();
        return true;
    } catch (const std::exception &) {
        try {
            conexao.Close();
        } catch (const std::exception &) {
            // Nothing more can be done for a connection that failed to open.
        }
        return false;
    }
}

} // namespace vediv::db
