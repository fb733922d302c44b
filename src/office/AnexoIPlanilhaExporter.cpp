#include "office/AnexoIPlanilhaExporter.h"

#include "office/CalcOffice.h"
#include "office/CalcSpreadsheetApp.h"
#include "sisadi/AnexoIPlanilha.h"

namespace vediv::office {

sisadi::AnexoIPlanilhaExporter makeAnexoIPlanilhaExporter(bool visibleForClerk)
{
    return [visibleForClerk](const sisadi::TAnexoIPlanilhaPedido &pedido) {
        CalcOffice::Options options;
        options.visible = visibleForClerk;
        const std::unique_ptr<CalcOffice> office = CalcOffice::start(options);
        // calc is declared after office, so it is destroyed first. The office's destructor then
        // shuts down a headless instance it launched; a visible one has no process held and is
        // left running.
        CalcSpreadsheetApp calc(*office);
        sisadi::AnexoIPlanilha::exportar(calc, pedido);
    };
}

} // namespace vediv::office
