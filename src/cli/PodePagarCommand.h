#pragma once

#include "cli/CliCommand.h"

namespace vediv::cli {

// "pode-pagar --empenho N --subempenho S [--liquidacao L] [--data D]": whether paying one item on a
// day keeps the chronological order (art. 141, § 1º, Lei 14.133/2021). Exits 0 when it does, with
// its place in its queue; ExitCode::BreaksOrder when it would pass earlier items, listed with the
// situations that allow it after a prior justification; 1 when the item cannot be paid that day.
class PodePagarCommand
{
public:
    static CliCommand definition();
};

} // namespace vediv::cli
