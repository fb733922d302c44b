#include "cli/TerminationSignals.h"

#include "core/Cancellation.h"
#include "core/TerminationSignals.h"
#include "db/firebird/Database.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <csignal>
#include <ctime>
#include <thread>
#include <unistd.h>
#endif

namespace vediv::cli {

namespace {

#ifdef Q_OS_LINUX
// Time for the run to unwind and detach after the first signal before the process is ended as it
// stands; the cancelled database call normally returns within a few milliseconds.
constexpr long graceMilliseconds = 900;
// How often the cancellation is repeated meanwhile: a call that began after the last one (the
// next range of the auxiliary reads) is stopped too.
constexpr long repeatMilliseconds = 100;

[[noreturn]] void endNow(int signalNumber)
{
    static const char text[] = "Execução interrompida.\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, sizeof text - 1);
    ::_exit(128 + signalNumber);
}

void waitForSignals()
{
    const sigset_t signalSet = terminationsignals::set();
    int first = 0;
    while (first == 0) {
        const int received = sigwaitinfo(&signalSet, nullptr);
        if (received > 0)
            first = received;
    }
    Cancellation::request(first);
    firebird::Database::cancelRunningOperations();

    for (long waited = 0; waited < graceMilliseconds; waited += repeatMilliseconds) {
        const timespec step{0, repeatMilliseconds * 1000000L};
        if (sigtimedwait(&signalSet, nullptr, &step) > 0)
            endNow(first); // asked again: no more waiting
        firebird::Database::cancelRunningOperations();
    }
    endNow(first);
}
#endif

} // namespace

void TerminationSignals::block()
{
    terminationsignals::block();
}

void TerminationSignals::watch()
{
#ifdef Q_OS_LINUX
    std::thread(waitForSignals).detach();
#endif
}

int TerminationSignals::exitCode()
{
    const int reason = Cancellation::reason();
    return reason > 0 ? 128 + reason : 0;
}

} // namespace vediv::cli
