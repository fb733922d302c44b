#include "shell/DatabaseServices.h"

#include "core/Exceptions.h"
#include "db/ConnectionServices.h"
#include "db/TestaConexao.h"
#include "db/firebird/CallCancellation.h"
#include "office/AnexoIPlanilhaExporter.h"
#include "report/OrdemCronologicaRelatorio.h"
#include "services/OrdemCronologicaPublicacao.h"
#include "services/PortalPublicacao.h"
#include "services/YearDatabase.h"
#include "shell/AnexoIRun.h"
#include "shell/TFrmPrincipalSP.h"

namespace vediv::shell {

MainWindowServices makeDatabaseServices(std::unique_ptr<db::TConexao> &conexao)
{
    const auto year = std::make_shared<services::YearDatabase>(conexao);
    MainWindowServices services;
    services.testDatabase = [](const QString &nomeBanco, const QString &codigo) {
        const db::ConnectionServices settings;
        return db::TestaConexao(nomeBanco, codigo, settings.paths, settings.credentials);
    };
    services.connectDatabase = [year](ICommandHost &host) {
        db::ConnectionServices settings;
        settings.host = &host;
        settings.endApplication = [] { TFrmPrincipalSP::endApplicationLater(); };
        year->connect(std::move(settings));
    };
    services.readEntity = [year] { return year->readEntity(); };
    services.createRulesService = [year] { return year->createRulesService(); };
    services.createSisOCPService = [year] { return year->createSisOCPService(); };
    services.createSisADIService = [year] { return year->createSisADIService(); };
    services.runAnexoI = [year](const AnexoIRequest &request) {
        runAnexoIOn(year->conexao().database(), request, office::makeAnexoIPlanilhaExporter(true));
    };
    services.listarOrdemCronologica = [year](const db::PathEnvironment &environment, int mes) {
        return services::OrdemCronologicaPublicacao::Listar(*year, environment, mes);
    };
    services.listarFilaPagamentos = [year](const db::PathEnvironment &environment, Date dia) {
        return services::OrdemCronologicaPublicacao::Fila(*year, environment, dia);
    };
    services.gerarPortal = [](const db::PathEnvironment &environment, const QString &destino, ICommandHost &host) {
        const std::optional<int> ano = services::PortalPublicacao::AnoDaConfiguracao(environment);
        if (!ano)
            throw Exception(QStringLiteral("O exercício do arquivo de configuração não é um ano. Corrija-o e abra o "
                                           "programa de novo."));
        return services::PortalPublicacao::Gerar(environment, destino, *ano - 3, *ano, host,
                                                 &report::OrdemCronologicaRelatorio::salvarPdf);
    };
    services.verificarSisOCP = [year](const sisocp::TSisOCPParametros &params) {
        return year->verificarSisOCP(params);
    };
    services.verificarSisADI = [year](const sisadi::TSisADIParametros &params) {
        return year->verificarSisADI(params);
    };
    // From the window's thread while the run holds the connection: only the stop request crosses.
    services.cancelDatabaseCall = [&conexao] {
        if (conexao)
            firebird::CallCancellation::cancel(conexao->database());
    };
    services.abortDatabaseCall = [&conexao] {
        if (conexao)
            firebird::CallCancellation::abort(conexao->database());
    };
    services.forgetDatabaseCancel = [&conexao] {
        if (conexao)
            firebird::CallCancellation::forget(conexao->database());
    };
    services.mainConnection = [&conexao]() -> firebird::Database & {
        if (!conexao)
            throw EDatabaseError(
                QStringLiteral("O banco de dados não está conectado. Feche o programa e abra-o de novo."));
        conexao->Open();
        return conexao->database();
    };
    return services;
}

} // namespace vediv::shell
