#include "shell/DesktopUrlOpener.h"

#include <QDesktopServices>

#ifdef Q_OS_LINUX
#include <csignal>
#include <pthread.h>
#endif

namespace vediv::shell {

bool DesktopUrlOpener::openUrl(const QUrl &url)
{
#ifdef Q_OS_LINUX
    // main() blocks the termination signals in every thread; the browser started from here would
    // inherit that block and could not be ended normally, so it starts with them open.
    sigset_t termination;
    sigemptyset(&termination);
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&termination, signalNumber);
    sigset_t previous;
    pthread_sigmask(SIG_UNBLOCK, &termination, &previous);
    const bool opened = QDesktopServices::openUrl(url);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return opened;
#else
    return QDesktopServices::openUrl(url);
#endif
}

} // namespace vediv::shell
