/*
 * Builds the main window's connection and the step that prepares it just before each connect.
 * initialParams asks QaloInstallation for the shared table, with driver "FB", no server character
 * set and trimming off. create opens nothing: it hands that table to a new TConexao and attaches
 * ConexaoBeforeConnect, bound to a copy of the services. The step picks the year's database name
 * and runs the failure diagnosis first. Only when that diagnosis passes does it write the driver,
 * credentials, dialect and database path into the live parameters.
 */
#include "db/MainWindowConnection.h"

#include "db/QaloInstallation.h"
#include "db/TConexao.h"
#include "db/TestaConexao.h"

namespace vediv::db {

ConnectionParameterList MainWindowConnection::initialParams(const DatabaseCredentials &credentials)
{
    return QaloInstallation::connectionParams(
        credentials,
        {.driverName = QStringLiteral("FB"), .serverCharSet = QString(), .trimChar = QStringLiteral("False")});
}

std::unique_ptr<TConexao> MainWindowConnection::create(ConnectionServices services)
{
    // services.credentials is read here, before the next line moves services into the lambda;
    // swapping these two lines would build the table from a moved-from object.
    auto conexao = std::make_unique<TConexao>(QStringLiteral("Conexao"), initialParams(services.credentials));
    // The lambda owns its own ConnectionServices, so the step keeps working after create returns
    // and the caller's copy is gone.
    conexao->setBeforeConnect([services = std::move(services)](TConexao &c) { ConexaoBeforeConnect(c, services); });
    return conexao;
}

void MainWindowConnection::ConexaoBeforeConnect(TConexao &conexao, const ConnectionServices &services)
{
    // This step reads the program folder's own file, not the one the settings lookup would find;
    // paths made for another year open that year's database.
    const QString nomeBanco =
        services.paths.yearOverride().isEmpty()
            ? QaloInstallation(services.paths.programFolderSettingsFile(), QStringLiteral("2007")).nomeBanco()
            : QaloInstallation::nomeBanco(services.paths.yearOverride());

    // A failure that converts to true stops the step here, so the connection keeps whatever
    // parameters it already had.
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
    // Path code "B" plus the file name. For example, with Servidor "srv", Caminho_Base_Dados
    // "D:\Q\" and year "2024" on a Windows server, this gives "srv:D:\Q\ARQ2024\QALO2024.FDB".
    params.set(QStringLiteral("DataBase"), services.paths.RetornaCaminho(QStringLiteral("B")) + nomeBanco);
}

} // namespace vediv::db
