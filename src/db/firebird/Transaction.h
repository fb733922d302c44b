#pragma once

#include "db/firebird/Handle.h"
#include "db/firebird/Status.h"

#include <firebird/Interface.h>

namespace vediv::firebird {

class Database;

// A read-committed transaction that waits on locks. It starts when made; one that goes out of
// scope unfinished rolls back. While it is open, statements on its database that name no
// transaction of their own run inside it.
//
// The database knows every transaction made on it. When it detaches, drops or goes away first it
// ends the open ones and lets go of all of them: such a transaction no longer refers to it, may
// still be destroyed, and fails on every use (commit, rollback, its handle) with an error that
// says what became of its work, so that a write never goes lost in silence.
class Transaction
{
public:
    explicit Transaction(Database &database);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    bool isActive() const { return bool(m_transaction); }

    // Fails when the database let go of the transaction.
    Database &database() const;
    // Fails when the database let go of the transaction; null once it is finished.
    Firebird::ITransaction *handle() const;

    // A transaction of the layer's own for one statement; statements do not join it.
    struct Internal
    { };
    Transaction(Database &database, Internal);

private:
    friend class Database;
    // What the database did to the transaction when it let go of it.
    enum class Release {
        None,
        Committed,
        RolledBack,
    };

    void start();
    void finish(bool commit);
    // The database ended it (or found it finished) and forgets it.
    void released(Release how);
    [[noreturn]] void raiseReleased() const;
    bool joinsStatements() const { return m_registered; }

    Database *m_database;
    bool m_registered;
    Release m_release = Release::None;
    Status m_status;
    Handle<Firebird::ITransaction> m_transaction;
};

} // namespace vediv::firebird
