#include "core/TerminationSignals.h"
#include "db/PathEnvironment.h"
#include "db/TConexao.h"
#include "db/TDM.h"
#include "shell/ApplicationErrorHandler.h"
#include "shell/DatabaseServices.h"
#include "shell/MainWindowCommandHost.h"
#include "shell/MainWindowServices.h"
#include "shell/QtMessageBoxes.h"
#include "shell/ShellPictures.h"
#include "shell/TFrmPrincipalSP.h"
#include "shell/VedivApplication.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

#ifdef Q_OS_LINUX
#include <QSocketNotifier>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>
#endif

namespace {

// The exit code asked by a termination signal; 0 while none came.
int terminationExitCode = 0;

#ifdef Q_OS_LINUX
// SIGTERM, SIGINT and SIGHUP end the program through its event loop (exit code 128 + the signal),
// also while a message box is up. They are blocked in every thread and read from a descriptor:
// the Firebird client installs handlers of its own that shut its engine down from another thread
// and interrupt the engine's calls, which left the window open on a dead connection or hung the
// detach at exit, so "kill", Ctrl+C or a timeout never ended the program.
void endOnTerminationSignals(QCoreApplication &app)
{
    const sigset_t signalSet = vediv::terminationsignals::set();
    const int descriptor = ::signalfd(-1, &signalSet, SFD_NONBLOCK | SFD_CLOEXEC);
    if (descriptor < 0)
        return;
    auto *notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier, descriptor] {
        signalfd_siginfo info = {};
        if (::read(descriptor, &info, sizeof info) != static_cast<ssize_t>(sizeof info))
            return;
        notifier->setEnabled(false);
        terminationExitCode = 128 + static_cast<int>(info.ssi_signo);
        // Ends the running loops; taken before the main loop runs, main() ends instead of starting it.
        QCoreApplication::exit(terminationExitCode);
    });
}
#else
void endOnTerminationSignals(QCoreApplication &) { }
#endif

} // namespace

int main(int argc, char **argv)
{
    // Answered before the application object exists: it needs no screen (packaging and scripts ask it).
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("vediv %s\n", VEDIV_VERSION);
            return 0;
        }
    }
    vediv::terminationsignals::block();
    vediv::shell::VedivApplication app(argc, argv);
    endOnTerminationSignals(app);
    QCoreApplication::setApplicationName(QStringLiteral("vediv"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VEDIV_VERSION));
    // The desktop matches the window to its menu entry (vediv.desktop) and shows the program's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("vediv"));
    QApplication::setWindowIcon(vediv::shell::ShellPictures::programIcon());

    // "--ini ARQUIVO" reads that settings file in place of the installation's Qalo.ini, as the
    // batch tool does. The suite's own switches ("design", "ignorapk") pass as plain arguments.
    QCommandLineParser parser;
    const QCommandLineOption iniOption(
        QStringLiteral("ini"), QStringLiteral("Lê as configurações deste arquivo em vez do Qalo.ini da instalação."),
        QStringLiteral("ARQUIVO"));
    parser.addOption(iniOption);
    parser.parse(QCoreApplication::arguments());

    vediv::db::PathEnvironment environment = vediv::db::PathEnvironment::system();
    if (parser.isSet(iniOption)) {
        const QFileInfo info(parser.value(iniOption));
        if (!info.isFile()) {
            vediv::shell::QtMessageBoxes().showMessage(
                QStringLiteral("Arquivo de configuração não encontrado: ") + parser.value(iniOption),
                QStringLiteral("Erro"), vediv::MessageIcon::Error, vediv::MessageButtons::Ok);
            return 1;
        }
        environment.settingsFileOverride = QDir::toNativeSeparators(info.absoluteFilePath());
    }
    // The connections and path codes read the same settings file as the window.
    vediv::db::PathEnvironment::setCurrent(environment);

    // The application's exception handler, installed by the first settings lookup of the window's
    // start-up; its boxes go through the window's own once the window exists.
    vediv::shell::ApplicationErrorHandler errorHandler(std::make_shared<vediv::shell::QtMessageBoxes>(), environment);

    // The window's connection Conexao: created and opened during start-up, it serves every command.
    // The window's boxes are its own real ones, owned by it when no other window is in front.
    std::unique_ptr<vediv::db::TConexao> conexao;
    vediv::shell::TFrmPrincipalSP window(vediv::shell::makeDatabaseServices(conexao), environment);
    errorHandler.setBoxes(window.boxes());
    if (!window.startedUp())
        return 1;

    // The data module DM comes after the main window, as in the rest of the suite. Its connection
    // opens on first use, or when the error handler reconnects it after a connection failure.
    vediv::shell::MainWindowCommandHost dataModuleHost(window, *window.boxes(), nullptr, nullptr);
    vediv::db::TDM dm({.paths = vediv::db::SettingsPaths(), .host = &dataModuleHost, .endApplication = [] {
                           vediv::shell::TFrmPrincipalSP::endApplicationLater();
                       }});
    errorHandler.setDataModule(&dm);
    struct Unregister
    {
        vediv::shell::ApplicationErrorHandler &handler;
        ~Unregister() { handler.setDataModule(nullptr); }
    } unregister{errorHandler};
    window.showMaximized();
    if (terminationExitCode != 0)
        return terminationExitCode;
    return app.exec();
}
