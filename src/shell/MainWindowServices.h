#pragma once

#include "core/Date.h"
#include "core/ICommandHost.h"
#include "db/EntityValues.h"
#include "db/PathEnvironment.h"
#include "ordemcronologica/FilaPagamentos.h"
#include "ordemcronologica/OrdemCronologicaMes.h"
#include "services/PortalPublicacao.h"
#include "shell/AnexoIRequest.h"
#include "sisadi/GerarSisADICommand.h"
#include "sisadi/VerificarSisADICommand.h"
#include "sisocp/GerarSisOCPCommand.h"
#include "sisocp/VerificarSisOCPCommand.h"

#include <QString>

#include <functional>

namespace vediv::firebird {
class Database;
}

namespace vediv::shell {

// Everything the main window needs from the database and from the rest of the program, plugged in
// by main(). Each member may be left empty; the window then behaves as without a database:
// - testDatabase empty: the database counts as not found (start-up shows its box and ends);
// - connectDatabase empty: nothing is connected;
// - readEntity empty: reading the entity fails with a message (Param.ini is neither read nor written,
//   the SisOCP and SisADI commands stop at it);
// - a service factory empty: the SisOCP or SisADI command reports that its service is not available;
// - runAnexoI empty: the Anexos row only shows and hides the wait window;
// - endApplication empty: TFrmPrincipalSP::endApplicationLater().
struct MainWindowServices
{
    // TestaConexao(NomeBanco, Codigo): whether the database file opens with the suite's settings.
    std::function<bool(const QString &nomeBanco, const QString &codigo)> testDatabase;
    // Connects the window's connection Conexao (its before-connect step included). `host` is the
    // window's own: boxes of the before-connect step go through it; it lives as long as the window.
    std::function<void(ICommandHost &host)> connectDatabase;
    // The first row of "select * from cadcli" on the window's connection (CGC, CLNT1, PREN, MEXER).
    std::function<db::EntityValues()> readEntity;
    // The two services of the SisOCP command, each on the window's connection.
    sisocp::GerarSisOCPCommand::RulesServiceFactory createRulesService;
    sisocp::GerarSisOCPCommand::SisOCPServiceFactory createSisOCPService;
    // The service of the SisADI command (TSisADIService) on the window's connection.
    sisadi::GerarSisADICommand::SisADIServiceFactory createSisADIService;
    // The pre-flight checks ("Verificar") of the SisOCP and SisADI pages on the window's connection.
    sisocp::VerificarSisOCPCommand::Runner verificarSisOCP;
    sisadi::VerificarSisADICommand::Runner verificarSisADI;
    // Stops the database call that a run of the window has in progress ("Cancelar"), and forgets
    // that stop once the run has ended, so that the next run on the connection is not stopped by
    // it. Empty: a stop waits for the run's next progress point. A call that the stop did not end
    // after a while (a server that stopped answering) is aborted: its connection is closed on our
    // side and attached again at its next use.
    std::function<void()> cancelDatabaseCall;
    std::function<void()> forgetDatabaseCancel;
    std::function<void()> abortDatabaseCall;
    // Annex I for the month the clerk chose; runs while the wait window is up.
    std::function<void(const AnexoIRequest &request)> runAnexoI;
    // The month's chronological order of payments (1 to 12) on the window's connection; runs while
    // the wait window is up. Empty: the Anexos row only shows and hides the wait window.
    std::function<ordemcronologica::TOrdemCronologicaMes(const db::PathEnvironment &environment, int mes)>
        listarOrdemCronologica;
    // The entity's payment queues on a day on the window's connection; runs while the wait window is
    // up. Empty: the Anexos row only shows and hides the wait window.
    std::function<ordemcronologica::TFilasDoDia(const db::PathEnvironment &environment, Date dia)> listarFilaPagamentos;
    // The transparency site of the chronological order in `destino` (replaced whole at its end): the
    // settings' year and the three before, each from its own database; runs while the wait window is
    // up, `host` being the run's. Empty: the Anexos row only shows and hides the wait window.
    std::function<services::PortalPublicacao::Resultado(const db::PathEnvironment &environment, const QString &destino,
                                                        ICommandHost &host)>
        gerarPortal;
    // Asks the application to end once control is back in its event loop.
    std::function<void()> endApplication;
    // The window's open connection Conexao, for the SIOPS registration window; empty: not connected.
    std::function<firebird::Database &()> mainConnection;
};

} // namespace vediv::shell
