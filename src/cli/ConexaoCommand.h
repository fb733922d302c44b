#pragma once

#include "cli/CliCommand.h"

namespace vediv::cli {

// "conexao": tests the year's database as the window's start-up does and prints its path.
class ConexaoCommand
{
public:
    static CliCommand definition();
};

} // namespace vediv::cli
