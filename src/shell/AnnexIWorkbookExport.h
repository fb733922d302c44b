#pragma once

#include "sisadi/AnexoITypes.h"

namespace vediv::shell {

// The window's workbook export for Annex I: the clerk's own office suite, which keeps the filled
// workbook open and unsaved in its window. A build without the office suite refuses with
// "Exportação para a planilha indisponível nesta instalação." after the report was shown.
sisadi::AnexoIPlanilhaExporter annexIWorkbookExporter();

} // namespace vediv::shell
