#pragma once

namespace vediv::cli {

// The batch tool's exit codes, the same for every command.
struct ExitCode
{
    static constexpr int Success = 0;
    static constexpr int Failure = 1; // the command ran and failed; the reason is on standard error
    static constexpr int Usage = 2;   // the command line was wrong; nothing was done
    // pode-pagar: paying the item on the day would pass earlier items of its queue (art. 141, § 1º, Lei
    // 14.133/2021); the items and the situations that allow it are on standard output.
    static constexpr int BreaksOrder = 3;
};

} // namespace vediv::cli
