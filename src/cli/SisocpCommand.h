#pragma once

#include "cli/CliCommand.h"

namespace vediv::cli {

// "sisocp --semestre 1|2 [--acima VALOR] --saida ARQUIVO": the SisOCP page's "Gerar Arquivos"
// on the year's database, without the window.
class SisocpCommand
{
public:
    static CliCommand definition();
};

} // namespace vediv::cli
