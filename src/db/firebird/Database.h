#pragma once

#include "db/firebird/ConnectionParams.h"
#include "db/firebird/Handle.h"
#include "db/firebird/Status.h"

#include <firebird/Interface.h>

#include <exception>
#include <functional>
#include <vector>

namespace vediv::firebird {

class Transaction;

// One attachment to a Firebird database. A local path opens with the embedded engine inside this
// process; "host:path" goes to a server. The object lives on while it is detached and attached
// again, so that statements and queries made on it keep working across a reconnection.
//
// Used from one thread; nothing here is shared with other Database objects.
class Database
{
public:
    struct CreateOptions
    {
        int pageSize = 8192;
        // Off only for throw-away databases (tests): each commit then skips the disk flush.
        bool forcedWrites = true;
    };

    explicit Database(ConnectionParams params = {});
    // Rolls back the open transactions and detaches; failures are dropped here.
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    const ConnectionParams &params() const { return m_params; }
    // Takes effect at the next attach.
    void setParams(ConnectionParams params) { m_params = std::move(params); }

    // Attaches with the current parameters; on failure nothing stays attached.
    void attach();
    // Creates the database file (WIN1252, dialect 3) and stays attached to it.
    void create(const CreateOptions &options);
    void create() { create(CreateOptions{}); }
    // Commits the open explicit transactions (the layer's own roll back), then detaches; every
    // transaction made here is let go (see Transaction). A connection that is already gone is simply
    // let go; a failed commit is raised after the detach.
    void detach();
    // Drops the attached database file (throw-away databases). Open transactions go with it.
    void drop();
    // Turns the disk flush at each commit on or off for a database that nobody has attached (a
    // bulk load runs without it and turns it on at the end). Needs the owner's rights.
    static void setForcedWrites(const ConnectionParams &params, bool on);

    bool isAttached() const { return bool(m_attachment); }
    // True while a transaction is open on this database: an explicit one, or one the layer keeps
    // for a series of reads. Closing the connection then would end work in progress.
    bool inTransaction() const;
    // The explicit transaction that statements without one of their own join, if any.
    Transaction *currentTransaction() const;

    // Called when a statement needs the database while it is detached; it is expected to attach
    // (the connection's before-connect step runs there). Without it such a use fails.
    void setConnectHandler(std::function<void(Database &)> handler) { m_connectHandler = std::move(handler); }

    // The live attachment, attaching through the connect handler when needed.
    Firebird::IAttachment *attachment();
    // Grows at every attach: statements prepared under an older number are prepared again.
    unsigned generation() const { return m_generation; }

    // From any thread: asks every attached database of the process to stop the call it is
    // running (a long fetch, a query being opened). The embedded engine fails that call, or the
    // next one, with "operation was cancelled"; a connection to a server is closed on our side
    // (the server rolls back), so its call fails at once. The process's stop request uses it.
    static void cancelRunningOperations();
    // The same for this database alone, when a stop asked with fb_cancel_raise was not taken up (a
    // server that does not answer): a connection to a server is closed on our side, so that the
    // call waiting for it fails at once and the next use attaches again; the embedded engine is
    // asked again to stop its call. Nothing happens when the database is not attached.
    void abortRunningCall();

    // Checks the status of a call made on this attachment and raises its failure. A failure that
    // says the connection is gone marks the attachment lost first (see connectionLost()).
    void checkCall(Status &status);
    // A call on this attachment reported the connection gone. Nothing more is asked of it until it
    // is attached again: its transactions are let go without a rollback (the server undoes what a
    // lost connection left open), and a connection to a server is closed on our side at once, so
    // that whatever is still called on it fails at once instead of waiting for a server that may
    // never answer.
    bool connectionLost() const { return m_connectionLost; }

    // Why the last attach failed, as the client's status gave it: every isc_arg_gds code in order,
    // and the operating system's error number when one came with them (0 otherwise).
    struct AttachFailure
    {
        std::vector<long> codes;
        int systemError = 0;
    };
    const AttachFailure &lastAttachFailure() const { return m_lastAttachFailure; }

private:
    friend class Transaction;
    void registerTransaction(Transaction *transaction);
    void unregisterTransaction(Transaction *transaction);
    // Ends every open transaction (the explicit ones committed when commitJoined, the rest rolled
    // back) and lets go of every transaction made here; the first failed commit is returned.
    std::exception_ptr releaseTransactions(bool commitJoined);
    void open(bool create, const CreateOptions &options, int forcedWrites = -1);
    // Entered in and taken out of the list that cancelRunningOperations() goes through.
    void listAttached();
    void unlistAttached();
    void markConnectionLost();

    ConnectionParams m_params;
    Status m_status;
    Handle<Firebird::IAttachment> m_attachment;
    // Every live transaction made here, explicit or internal, oldest first.
    std::vector<Transaction *> m_transactions;
    std::function<void(Database &)> m_connectHandler;
    unsigned m_generation = 0;
    bool m_connectionLost = false;
    AttachFailure m_lastAttachFailure;
};

} // namespace vediv::firebird
