#include "db/MainWindowConnection.h"

#include "db/IniFile.h"
#include "db/TConexao.h"
#include "db/TestaConexao.h"

namespace vediv::db {

ConnectionParameterList MainWindowConnection::initialParams(const DatabaseCredentials &credentials)
{
    return {{QStringLiteral("DriverName"), QStringLiteral("FB")},
            {QStringLiteral("Database"), QString()},
            {QStringLiteral("RoleName"), QStringLiteral("RoleName")},
            {QStringLiteral("User_Name"), credentials.userName},
            {QStringLiteral("Password"), credentials.password},
            {QStringLiteral("ServerCharSet"), QString()},
            {QStringLiteral("SQLDialect"), QStringLiteral("3")},
            {QStringLiteral("ErrorResourceFile"), QString()},
            {QStringLiteral("LocaleCode"), QStringLiteral("0000")},
            {QStringLiteral("BlobSize"), QStringLiteral("-1")},
            {QStringLiteral("CommitRetain"), QStringLiteral("False")},
            {QStringLiteral("WaitOnLocks"), QStringLiteral("True")},
            {QStringLiteral("IsolationLevel"), QStringLiteral("ReadCommitted")},
            {QStringLiteral("Trim Char"), QStringLiteral("False")},
            {QStringLiteral("DriverID"), QStringLiteral("FB")},
            {QStringLiteral("CharacterSet"), QStringLiteral("WIN1252")}};
}

std::unique_ptr<TConexao> MainWindowConnection::create(ConnectionServices services)
{
    auto conexao = std::make_unique<TConexao>(QStringLiteral("Conexao"), initialParams(services.credentials));
    conexao->setBeforeConnect([services = std::move(services)](TConexao &c) { ConexaoBeforeConnect(c, services); });
    return conexao;
}

void MainWindowConnection::ConexaoBeforeConnect(TConexao &conexao, const ConnectionServices &services)
{
    // This step reads the program folder's own file, not the one the settings lookup would find.
    const IniFile ini(services.paths.programFolderSettingsFile());
    const QString ano = ini.readString(u"QALO", u"ano", QStringLiteral("2007"));
    const QString nomeBanco = QStringLiteral("QALO") + ano + QStringLiteral(".FDB");

    if (const ConnectionFailure failure =
            ConnectionFailure::diagnose(nomeBanco, QStringLiteral("D"), services.paths, services.credentials)) {
        services.reportConnectionFailure(failure);
        return;
    }

    ConnectionParameterList &params = conexao.Params();
    params.set(QStringLiteral("DriverName"), QStringLiteral("FB"));
    params.set(QStringLiteral("User_Name"), services.credentials.userName);
    params.set(QStringLiteral("Password"), services.credentials.password);
    params.set(QStringLiteral("SQLDialect"), QStringLiteral("3"));
    params.set(QStringLiteral("DataBase"), services.paths.RetornaCaminho(QStringLiteral("B")) + nomeBanco);
}

} // namespace vediv::db
