#pragma once

#include "sisadi/AnexoITypes.h"

namespace vediv::office {

// Annex I's export into the court's workbook on LibreOffice Calc. Each call starts an office and
// connects to it: for the clerk (visibleForClerk) the clerk's own Calc, which keeps the filled workbook
// open in its window; otherwise a private headless Calc that is shut down after the call.
sisadi::AnexoIPlanilhaExporter makeAnexoIPlanilhaExporter(bool visibleForClerk);

} // namespace vediv::office
