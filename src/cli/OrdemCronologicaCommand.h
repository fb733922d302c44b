#pragma once

#include "cli/CliCommand.h"

namespace vediv::cli {

// "ordem-cronologica --mes M [--pdf ARQUIVO] [--csv ARQUIVO] [--json ARQUIVO]": the month's
// chronological order of payments (art. 141, § 3º, Lei 14.133/2021) as the report and as open data,
// the Anexos page's "ORDEM CRONOLÓGICA DE PAGAMENTOS" without the window.
class OrdemCronologicaCommand
{
public:
    static CliCommand definition();
};

} // namespace vediv::cli
