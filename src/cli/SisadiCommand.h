#pragma once

#include "cli/CliCommand.h"

namespace vediv::cli {

// "sisadi --saida ARQUIVO [--elaborador NOME] [--responsavel NOME]": the SisADI page's
// "Gerar Arquivos" for the whole year on the year's database, without the window.
class SisadiCommand
{
public:
    static CliCommand definition();
};

} // namespace vediv::cli
