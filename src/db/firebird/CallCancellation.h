#pragma once

namespace vediv::firebird {

class Database;

// Stops the call that one database is running, from another thread, and keeps the connection for
// the next run (the window's "Cancelar"; the batch tool's signals use
// Database::cancelRunningOperations(), which ends the calls of every database of the process).
class CallCancellation
{
public:
    CallCancellation() = delete;

    // From any thread, while the owning thread works on the database: the call it is running, or,
    // when none runs, its next one, fails with "operation was cancelled". Nothing happens when the
    // database is not attached. The owning thread must not attach or detach it meanwhile.
    static void cancel(Database &database);

    // From any thread, when the call that cancel() asked to stop has not ended after a while (a
    // server that stopped answering): a connection to a server is closed on our side, so that the
    // call fails at once; the connection is attached again at its next use.
    static void abort(Database &database);

    // Forgets a stop that cancel() asked and no call took up, so that it does not fail the next
    // run. Called by the thread that uses the database, once the stopped work has ended.
    static void forget(Database &database);
};

} // namespace vediv::firebird
