#include "cli/CliApplication.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/TerminationSignals.h"
#include "db/PathEnvironment.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Whether the command named on the line paints (the Annex I report): it then needs fonts, which
// only a GUI application gives. Everything else starts without one.
bool commandPaints(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        if (std::strcmp(argument, "--ini") == 0) {
            ++i;
            continue;
        }
        if (argument[0] == '-')
            continue;
        const vediv::cli::CliCommand *command = vediv::cli::CommandTable::find(QString::fromLocal8Bit(argument));
        return command && command->paints;
    }
    return false;
}

QtMessageHandler standardHandler = nullptr;

// The platform's notes (no runtime folder, no display features) are no business of the batch
// tool's caller, who reads standard error for the command's own messages.
void onlyCriticalMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if ((type == QtCriticalMsg || type == QtFatalMsg) && standardHandler)
        standardHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    vediv::cli::TerminationSignals::block();
    std::unique_ptr<QCoreApplication> app;
    if (commandPaints(argc, argv)) {
        // The batch tool never opens a window and may run without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        standardHandler = qInstallMessageHandler(onlyCriticalMessages);
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    vediv::cli::TerminationSignals::watch();
    QCoreApplication::setApplicationName(QStringLiteral("vediv-cli"));
#ifdef Q_OS_WIN
    SetConsoleOutputCP(CP_UTF8);
#endif
    vediv::cli::Console console(stdout, stderr);
    return vediv::cli::CliApplication::run(QCoreApplication::arguments(), console,
                                           vediv::db::PathEnvironment::system());
}
