#include "cli/CliUsage.h"

#include "cli/CliInvocation.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"

namespace vediv::cli {

int CliUsage::fail(const CliInvocation &invocation, const QString &commandName, const QString &message)
{
    invocation.console.err(message + QLatin1Char('\n')
                           + QStringLiteral("Use \"vediv-cli %1 --help\" para ver o uso.\n").arg(commandName));
    return ExitCode::Usage;
}

} // namespace vediv::cli
