/*
 * Builds the set of termination signals on Linux and blocks it in the calling thread; on other
 * platforms block() does nothing.
 */
#include "core/TerminationSignals.h"

namespace vediv::terminationsignals {

#ifdef Q_OS_LINUX
sigset_t set()
{
    sigset_t signalSet;
    sigemptyset(&signalSet);
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&signalSet, signalNumber);
    return signalSet;
}
#endif

void block()
{
#ifdef Q_OS_LINUX
    const sigset_t signalSet = set();
    pthread_sigmask(SIG_BLOCK, &signalSet, nullptr);
#endif
}

} // namespace vediv::terminationsignals
