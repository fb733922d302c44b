#include "db/firebird/Transaction.h"

#include "db/firebird/Database.h"
#include "db/firebird/ErrorTranslator.h"

#include <ibase.h>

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
    if (m_transaction && m_database && m_database->connectionLost()) {
        // Nothing is asked of a lost connection: the server undoes what it left open.
        m_transaction.reset();
    } else if (m_transaction) {
        m_transaction->rollback(m_status.get());
        if (m_status.failed())
            m_transaction.reset();
        else
            m_transaction.forget();
    }
    if (m_database)
        m_database->unregisterTransaction(this);
}

void Transaction::start()
{
    Firebird::IAttachment *attachment = m_database->attachment();
    Firebird::ITransaction *transaction =
        attachment->startTransaction(m_status.get(), sizeof ReadCommittedTpb, ReadCommittedTpb);
    if (m_status.failed()) {
        if (transaction)
            transaction->release();
        m_database->checkCall(m_status);
    }
    m_transaction.reset(transaction);
    m_database->registerTransaction(this);
}

Database &Transaction::database() const
{
    if (!m_database)
        raiseReleased();
    return *m_database;
}

Firebird::ITransaction *Transaction::handle() const
{
    if (!m_database)
        raiseReleased();
    return m_transaction.get();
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
    // One the database ended itself: its work went with it, committed or not, and the caller must
    // learn which. One that had been finished here before stays a harmless finish.
    if (!m_database && m_release != Release::None)
        raiseReleased();
    if (!m_transaction)
        return;
    if (commit) {
        m_transaction->commit(m_status.get());
        // A failed commit leaves the transaction open: it may be rolled back or tried again.
        m_database->checkCall(m_status);
        m_transaction.forget();
    } else {
        m_transaction->rollback(m_status.get());
        if (m_status.failed()) {
            m_transaction.reset();
            m_status.check();
        }
        m_transaction.forget();
    }
}

void Transaction::released(Release how)
{
    m_database = nullptr;
    m_release = how;
}

void Transaction::raiseReleased() const
{
    QString text;
    switch (m_release) {
    case Release::Committed:
        text = QStringLiteral("A conexão com o banco de dados foi fechada e a transação foi gravada nesse momento; "
                              "ela não pode mais ser usada. Abra uma nova transação.");
        break;
    case Release::RolledBack:
        text = QStringLiteral("A conexão com o banco de dados foi fechada e a transação foi desfeita: nada do que "
                              "ela fez foi gravado. Refaça a operação.");
        break;
    case Release::None:
        text = QStringLiteral("A conexão com o banco de dados desta transação foi fechada; ela não pode mais ser "
                              "usada. Abra uma nova transação.");
        break;
    }
    // The code the client itself gives for a transaction that no longer exists.
    ErrorTranslator::raise({isc_bad_trans_handle}, text);
}

} // namespace vediv::firebird
