#pragma once

#include "cli/CliCommand.h"

namespace vediv::cli {

// "vediv-cli verificar": the pre-flight check of the SisOCP file of a semester (--semestre 1|2,
// --acima VALOR) or of the SisADI file of the year (--sisadi), the list on standard output or,
// with --csv ARQUIVO, written whole as CSV. Exit 0 when every payment would reach the court as it
// stands, 1 when some would be left out or rejected (or the check could not run), 2 on wrong usage.
class VerificarCommand
{
public:
    static CliCommand definition();
};

} // namespace vediv::cli
