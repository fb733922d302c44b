#pragma once

#include "cli/CliCommand.h"

namespace vediv::cli {

// "portal --destino PASTA [--anos AAAA-AAAA]": the chronological order of payments of several years
// as a static website for the municipality's transparency portal (art. 141, § 3º, Lei 14.133/2021),
// each year read from its own database.
class PortalCommand
{
public:
    static CliCommand definition();
};

} // namespace vediv::cli
