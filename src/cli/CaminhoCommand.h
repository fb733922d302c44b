#pragma once

#include "cli/CliCommand.h"

namespace vediv::cli {

// "caminho CODIGO": prints the folder or database path of a path code, one line.
class CaminhoCommand
{
public:
    static CliCommand definition();
};

} // namespace vediv::cli
