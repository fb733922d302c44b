#pragma once

namespace vediv::cli {

// SIGINT, SIGTERM and SIGHUP in the batch tool: the run stops, nothing is written, and the tool
// ends with 128 + the signal's number (130, 143, 129).
//
// The signals are blocked in every thread and waited for by a thread of our own, never handled
// inside a handler. The Firebird client installs handlers of its own for SIGINT and SIGTERM that
// shut its engine down from another thread while the export still runs on the attachments: the
// export then spun on a dead connection, went on to write its file, or crashed in the client's
// shutdown. Our thread instead asks the run to stop (Cancellation, checked at the run's progress
// points and before the file replaces the earlier one) and cancels the database call in progress
// (a long fetch), so the run unwinds as a failure would: transactions rolled back, the temporary
// file removed, the connection detached.
class TerminationSignals
{
public:
    // Before any thread starts (Qt, Firebird), so that every thread inherits the block.
    static void block();
    // Starts the waiting thread. A second signal, or a run that has not ended within the grace
    // time after the first, ends the process at once with the same exit code.
    static void watch();
    // 128 + the first signal's number, or 0 while none came.
    static int exitCode();
};

} // namespace vediv::cli
