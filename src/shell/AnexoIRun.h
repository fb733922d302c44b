#pragma once

#include "shell/AnexoIRequest.h"
#include "sisadi/AnexoITypes.h"

namespace vediv::firebird {
class Database;
}

namespace vediv::shell {

// Annex I for the Anexos row on the window's database: the command with the window's host and
// report preview (both carried by the request) and the given workbook export.
void runAnexoIOn(firebird::Database &database, const AnexoIRequest &request,
                 const sisadi::AnexoIPlanilhaExporter &exporter);

} // namespace vediv::shell
