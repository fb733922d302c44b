#pragma once

#include "cli/CliCommand.h"

namespace vediv::cli {

// "anexo1 --mes M [--pdf ARQUIVO] [--planilha ARQUIVO (--limpar | --acumular)]": the Anexos page's
// "ANEXO I" without the window. The report goes to a PDF file instead of the preview; the workbook is
// written and saved in place, since no clerk is there to save it.
class AnexoICliCommand
{
public:
    static CliCommand definition();
};

} // namespace vediv::cli
