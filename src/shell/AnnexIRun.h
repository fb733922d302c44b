#pragma once

#include "shell/AnnexIRequest.h"
#include "sisadi/AnexoITypes.h"

namespace vediv::firebird {
class Database;
}

namespace vediv::shell {

// Annex I for the Anexos row on the window's database: the command with the window's host and
// report preview (both carried by the request) and the given workbook export.
void runAnnexIOn(firebird::Database &database, const AnnexIRequest &request,
                 const sisadi::AnexoIPlanilhaExporter &exporter);

} // namespace vediv::shell
