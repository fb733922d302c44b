#pragma once

#include "db/PathEnvironment.h"

#include <QCommandLineParser>
#include <QStringList>

namespace vediv::cli {

class Console;

// What a command receives when it runs: its parsed options, its arguments (already counted
// against its declaration), the environment with the --ini override applied, and the console.
struct CliInvocation
{
    const QCommandLineParser &parser;
    QStringList arguments;
    db::PathEnvironment environment;
    Console &console;
};

} // namespace vediv::cli
