#pragma once

#include <QString>

namespace vediv::cli {

class Console;

// The folder of an output file named on the command line. In batch nobody answers the window's
// "create the folder?" question: a missing folder is created at once and standard error says so.
class OutputFolder
{
public:
    // True when the folder of typedPath exists or was created; false (with the reason on standard
    // error) when it could not be created.
    static bool ensure(const QString &typedPath, Console &console);
};

} // namespace vediv::cli
