#include "shell/DatabaseServices.h"

#include "core/Exceptions.h"
#include "db/ConnectionServices.h"
#include "db/MainWindowConnection.h"
#include "db/TestaConexao.h"
#include "db/firebird/Query.h"
#include "shell/AnnexIRun.h"
#include "office/AnexoIPlanilhaExporter.h"
#include "shell/TFrmPrincipalSP.h"
#include "sisadi/SisADIService.h"
#include "sisadi/VerificacaoSisADI.h"
#include "sisocp/OrdemCronologicaService.h"
#include "sisocp/SisOCPService.h"
#include "sisocp/VerificacaoSisOCP.h"

namespace vediv::shell {

namespace {

QString optionalText(firebird::Query &query, const QString &column)
{
    return query.hasField(column) ? query.field(column).asText() : QString();
}

} // namespace

EntityRow readEntityRow(db::TConexao &conexao)
{
    conexao.Open();
    firebird::Query qrCliente(conexao.database(), QStringLiteral("select * from cadcli"));
    qrCliente.setName(QStringLiteral("qrCliente"));
    qrCliente.open();
    EntityRow row;
    if (!qrCliente.isEmpty()) {
        row.cgc = qrCliente.field(QStringLiteral("CGC")).asText();
        row.clnt1 = qrCliente.field(QStringLiteral("CLNT1")).asText();
        row.pren = qrCliente.field(QStringLiteral("PREN")).asText();
        row.mexer = optionalText(qrCliente, QStringLiteral("MEXER"));
    }
    return row;
}

MainWindowServices makeDatabaseServices(std::unique_ptr<db::TConexao> &conexao)
{
    MainWindowServices services;
    services.testDatabase = [](const QString &nomeBanco, const QString &codigo) {
        const db::ConnectionServices settings;
        return db::TestaConexao(nomeBanco, codigo, settings.paths, settings.credentials);
    };
    services.connectDatabase = [&conexao](ICommandHost &host) {
        db::ConnectionServices settings;
        settings.host = &host;
        settings.endApplication = [] { TFrmPrincipalSP::endApplicationLater(); };
        conexao = db::MainWindowConnection::create(std::move(settings));
        conexao->Open();
    };
    services.readEntity = [&conexao] { return readEntityRow(*conexao); };
    services.createRulesService = [&conexao]() -> std::unique_ptr<sisocp::IOrdemCronologicaService> {
        return std::make_unique<sisocp::TOrdemCronologicaService>(&conexao->database());
    };
    services.createSisOCPService = [&conexao]() -> std::unique_ptr<sisocp::ISisOCPService> {
        return std::make_unique<sisocp::TSisOCPService>(&conexao->database());
    };
    services.createSisADIService = [&conexao]() -> std::unique_ptr<sisadi::ISisADIService> {
        return std::make_unique<sisadi::TSisADIService>(&conexao->database());
    };
    services.runAnnexI = [&conexao](const AnnexIRequest &request) {
        conexao->Open();
        runAnnexIOn(conexao->database(), request, office::makeAnexoIPlanilhaExporter(true));
    };
    services.verificarSisOCP = [&conexao](const sisocp::TSisOCPParametros &params) {
        return sisocp::VerificacaoSisOCP::Verificar(conexao->database(), params);
    };
    services.verificarSisADI = [&conexao](const sisadi::TSisADIParametros &params) {
        return sisadi::VerificacaoSisADI::Verificar(conexao->database(), params);
    };
    services.mainConnection = [&conexao]() -> firebird::Database & {
        if (!conexao)
            throw EDatabaseError(QStringLiteral("O banco de dados não está conectado. Feche o programa e abra-o de novo."));
        conexao->Open();
        return conexao->database();
    };
    return services;
}

} // namespace vediv::shell
