#pragma once

namespace vediv::cli {

// The batch tool's exit codes, the same for every command.
struct ExitCode
{
    static constexpr int Success = 0;
    static constexpr int Failure = 1; // the command ran and failed; the reason is on standard error
    static constexpr int Usage = 2;   // the command line was wrong; nothing was done
};

} // namespace vediv::cli
