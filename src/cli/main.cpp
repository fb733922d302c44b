#include "cli/CliApplication.h"
#include "cli/Console.h"
#include "cli/TerminationSignals.h"
#include "db/PathEnvironment.h"

#include <QCoreApplication>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

int main(int argc, char **argv)
{
    vediv::cli::TerminationSignals::block();
    QCoreApplication app(argc, argv);
    vediv::cli::TerminationSignals::watch();
    QCoreApplication::setApplicationName(QStringLiteral("vediv-cli"));
#ifdef Q_OS_WIN
    SetConsoleOutputCP(CP_UTF8);
#endif
    vediv::cli::Console console(stdout, stderr);
    return vediv::cli::CliApplication::run(QCoreApplication::arguments(), console, vediv::db::PathEnvironment::system());
}
