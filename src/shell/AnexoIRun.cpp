#include "shell/AnexoIRun.h"

#include "core/Exceptions.h"
#include "sisadi/AnexoICommand.h"
#include "sisadi/AnexoIService.h"

namespace vediv::shell {

void runAnexoIOn(firebird::Database &database, const AnexoIRequest &request,
                 const sisadi::AnexoIPlanilhaExporter &exporter)
{
    if (!request.host)
        throw Exception(QStringLiteral("Anexo I sem a janela principal: nada foi feito."));
    sisadi::AnexoICommand command(
        *request.host, [&database] { return sisadi::TAnexoIService(database).LerEntidade(); },
        [&database](Date inicio, Date fim) { return sisadi::TAnexoIService(database).LerAdiantamentos(inicio, fim); },
        request.showReport, exporter);
    sisadi::AnexoICommand::Inputs inputs;
    inputs.mes = request.month;
    inputs.caminhoPlanilha = request.spreadsheetPath;
    inputs.limparPlanilha = request.clearSpreadsheet;
    // The window hands the workbook to the clerk unsaved.
    inputs.salvarPlanilha = false;
    command.ExecutarRelatorio(inputs);
}

} // namespace vediv::shell
