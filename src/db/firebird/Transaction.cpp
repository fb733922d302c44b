#include "db/firebird/Transaction.h"

#include "db/firebird/Database.h"

namespace vediv::firebird {

namespace {

// Read committed, newest committed version of a row, waiting for locks held by others.
constexpr unsigned char ReadCommittedTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                              isc_tpb_rec_version, isc_tpb_wait};

} // namespace

Transaction::Transaction(Database &database) : m_database(&database), m_registered(true)
{
    start();
}

Transaction::Transaction(Database &database, Internal) : m_database(&database), m_registered(false)
{
    start();
}

Transaction::~Transaction()
{
    if (m_transaction) {
        m_transaction->rollback(m_status.get());
        if (m_status.failed())
            m_transaction.reset();
        else
            m_transaction.forget();
    }
    if (m_registered)
        m_database->unregisterTransaction(this);
}

void Transaction::start()
{
    Firebird::IAttachment *attachment = m_database->attachment();
    Firebird::ITransaction *transaction =
        attachment->startTransaction(m_status.get(), sizeof ReadCommittedTpb, ReadCommittedTpb);
    m_status.check();
    m_transaction.reset(transaction);
    if (m_registered)
        m_database->registerTransaction(this);
}

void Transaction::commit()
{
    finish(true);
}

void Transaction::rollback()
{
    finish(false);
}

void Transaction::finish(bool commit)
{
    if (!m_transaction)
        return;
    if (commit) {
        m_transaction->commit(m_status.get());
        // A failed commit leaves the transaction open: it may be rolled back or tried again.
        m_status.check();
        m_transaction.forget();
    } else {
        m_transaction->rollback(m_status.get());
        if (m_status.failed()) {
            m_transaction.reset();
            if (m_registered)
                m_database->unregisterTransaction(this);
            m_status.check();
        }
        m_transaction.forget();
    }
    if (m_registered)
        m_database->unregisterTransaction(this);
}

} // namespace vediv::firebird
