#pragma once

#include <QString>

namespace vediv::cli {

struct CliInvocation;

// A command's own check of its options failed: says why and how to see the usage, on standard
// error, and gives ExitCode::Usage. Nothing has been done at that point.
class CliUsage
{
public:
    static int fail(const CliInvocation &invocation, const QString &commandName, const QString &message);
};

} // namespace vediv::cli
