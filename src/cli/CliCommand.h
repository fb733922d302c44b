#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

#include <functional>

namespace vediv::cli {

struct CliInvocation;

// One command of the batch tool: "vediv-cli [global options] <name> [its options] <its arguments>".
// A new command is one file that returns this description, listed once in CommandTable.
struct CliCommand
{
    struct Argument
    {
        QString name;          // as shown in the help, e.g. "CODIGO"
        QString description;   // one line, Portuguese
        bool optional = false; // optional arguments come after the required ones
    };

    QString name;
    QString description; // one line, Portuguese
    QList<QCommandLineOption> options;
    QList<Argument> arguments;
    // Returns the exit code (ExitCode). Failures may also be thrown as vediv::Exception:
    // their text goes to standard error and the exit code is ExitCode::Failure.
    std::function<int(const CliInvocation &)> run;
    // The command paints (a report to PDF): the tool then starts with fonts, on the offscreen platform.
    bool paints = false;
};

} // namespace vediv::cli
