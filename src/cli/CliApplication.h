#pragma once

#include "db/PathEnvironment.h"

#include <QStringList>

namespace vediv::cli {

class Console;

// The batch tool's driver: parses the global options and the command line of one command from
// the CommandTable, runs it and turns the outcome into an exit code (ExitCode).
//
//   vediv-cli [--ini ARQUIVO] COMANDO [opções do comando] ARGUMENTOS
//   vediv-cli --help | vediv-cli COMANDO --help
class CliApplication
{
public:
    // arguments as QCoreApplication::arguments() gives them (the program first).
    static int run(const QStringList &arguments, Console &console, db::PathEnvironment environment);
};

} // namespace vediv::cli
