#pragma once

#include "cli/CliCommand.h"

namespace vediv::cli {

// "sisadi-linha --arquivo ARQUIVO --linha N": the SisADI page's "Verifica Empenho com Erro" —
// which commitment a line of a SisADI file belongs to. Needs no database.
class SisadiLinhaCommand
{
public:
    static CliCommand definition();
};

} // namespace vediv::cli
