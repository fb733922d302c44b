#pragma once

#include "db/firebird/Handle.h"
#include "db/firebird/Status.h"

#include <firebird/Interface.h>

namespace vediv::firebird {

class Database;

// A read-committed transaction that waits on locks. It starts when made; one that goes out of
// scope unfinished rolls back. While it is open, statements on its database that name no
// transaction of their own run inside it.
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

    Database &database() const { return *m_database; }
    Firebird::ITransaction *handle() const { return m_transaction.get(); }

    // A transaction of the layer's own for one statement; statements do not join it.
    struct Internal {};
    Transaction(Database &database, Internal);

private:
    friend class Database;
    void start();
    void finish(bool commit);

    Database *m_database;
    bool m_registered;
    Status m_status;
    Handle<Firebird::ITransaction> m_transaction;
};

} // namespace vediv::firebird
