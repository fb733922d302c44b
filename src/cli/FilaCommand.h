#pragma once

#include "cli/CliCommand.h"

namespace vediv::cli {

// "fila [--data D] [--csv ARQUIVO] [--json ARQUIVO]": the payment queues of a day (art. 141, § 1º,
// Lei 14.133/2021) as open data, or on standard output for a look before paying: per queue its
// summary and its waiting items in the order, with what paying each one now would do.
class FilaCommand
{
public:
    static CliCommand definition();
};

} // namespace vediv::cli
