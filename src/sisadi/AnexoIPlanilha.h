#pragma once

#include "sisadi/AnexoITypes.h"

namespace vediv::sisadi {

// The workbook export this installation offers, the one the window and the batch tool both use.
// Until an office suite is wired in, it refuses with "Exportação para a planilha indisponível nesta
// instalação." (a vediv::Exception), after the report was shown and before anything was written.
AnexoIPlanilhaExporter makeAnexoIPlanilhaExporter();

} // namespace vediv::sisadi
