#include "db/firebird/Database.h"

#include "core/Exceptions.h"
#include "db/firebird/Client.h"
#include "db/firebird/Transaction.h"

#include <QFile>

#include <algorithm>
#include <exception>
#include <mutex>

namespace vediv::firebird {

namespace {

// The embedded engine for a local path and the network client for a server, never the other:
// otherwise a missing local file would fall through to the loopback provider and be asked of
// whatever server listens on this machine's port 3050. The engine's plugin is Engine12 in a
// Firebird 3 client and Engine13 in a Firebird 4 or 5 one; the client skips a name it has no
// plugin for, so both are named and the same program opens local files with either client.
QByteArray providersFor(const ConnectionParams &params)
{
    return params.isRemote() ? QByteArrayLiteral("Providers=Remote")
                             : QByteArrayLiteral("Providers=Engine13, Engine12");
}

// The attached databases, for a cancellation asked from another thread. An attachment leaves the
// list before it is let go, under the same lock, so a cancel never reaches a released one.
std::mutex attachedLock;
std::vector<Database *> attachedDatabases;

// The codes and the system error number of a status vector. A C string argument takes two slots
// after its tag (length and pointer), every other argument one.
Database::AttachFailure failureOf(const intptr_t *vector)
{
    Database::AttachFailure failure;
    for (const intptr_t *p = vector; p && *p != isc_arg_end;) {
        const intptr_t tag = *p++;
        if (tag == isc_arg_cstring) {
            p += 2;
            continue;
        }
        const intptr_t value = *p++;
        if (tag == isc_arg_gds)
            failure.codes.push_back(long(value));
        else if (tag == isc_arg_unix && failure.systemError == 0)
            failure.systemError = int(value);
    }
    return failure;
}

} // namespace

Database::Database(ConnectionParams params) : m_params(std::move(params)) { }

Database::~Database()
{
    // A destructor may run while an error unwinds its owner: work left half-done is undone here,
    // never committed. Only an explicit detach commits.
    releaseTransactions(false);
    try {
        detach();
    } catch (...) {
        // The owner is going away; nobody is left to tell.
    }
}

Transaction *Database::currentTransaction() const
{
    for (auto it = m_transactions.rbegin(); it != m_transactions.rend(); ++it) {
        if ((*it)->joinsStatements() && (*it)->isActive())
            return *it;
    }
    return nullptr;
}

bool Database::inTransaction() const
{
    return std::any_of(m_transactions.begin(), m_transactions.end(),
                       [](const Transaction *transaction) { return transaction->isActive(); });
}

void Database::attach()
{
    open(false, CreateOptions{});
}

void Database::create(const CreateOptions &options)
{
    open(true, options);
}

void Database::open(bool create, const CreateOptions &options, int forcedWrites)
{
    if (m_attachment)
        return;

    Firebird::IUtil *util = Client::util();
    Firebird::IXpbBuilder *dpb = util->getXpbBuilder(m_status.get(), Firebird::IXpbBuilder::DPB, nullptr, 0);
    m_status.check();
    // IXpbBuilder is disposable, not reference counted.
    struct Dispose
    {
        Firebird::IXpbBuilder *b;
        ~Dispose() { b->dispose(); }
    } dispose{dpb};

    auto addString = [&](unsigned char tag, const QByteArray &value) {
        dpb->insertString(m_status.get(), tag, value.constData());
        m_status.check();
    };
    auto addInt = [&](unsigned char tag, int value) {
        dpb->insertInt(m_status.get(), tag, value);
        m_status.check();
    };

    if (!m_params.userName.isEmpty())
        addString(isc_dpb_user_name, m_params.userName.toUtf8());
    if (!m_params.password.isEmpty())
        addString(isc_dpb_password, m_params.password.toUtf8());
    if (!m_params.roleName.isEmpty())
        addString(isc_dpb_sql_role_name, m_params.roleName.toUtf8());
    if (!m_params.characterSet.isEmpty())
        addString(isc_dpb_lc_ctype, m_params.characterSet.toUtf8());
    addInt(isc_dpb_sql_dialect, m_params.sqlDialect);
    addString(isc_dpb_config, providersFor(m_params));
    if (m_params.isRemote() && m_params.connectTimeoutSeconds > 0)
        addInt(isc_dpb_connect_timeout, m_params.connectTimeoutSeconds);
    if (create) {
        addInt(isc_dpb_page_size, options.pageSize);
        addInt(isc_dpb_force_write, options.forcedWrites ? 1 : 0);
        if (!m_params.characterSet.isEmpty())
            addString(isc_dpb_set_db_charset, m_params.characterSet.toUtf8());
    } else if (forcedWrites >= 0) {
        addInt(isc_dpb_force_write, forcedWrites);
    }

    const unsigned dpbLength = m_status.checked(dpb->getBufferLength(m_status.get()));
    const unsigned char *dpbBuffer = m_status.checked(dpb->getBuffer(m_status.get()));

    Handle<Firebird::IProvider> provider(Client::master()->getDispatcher());
    const QByteArray path = QFile::encodeName(m_params.database);
    Firebird::IAttachment *attachment =
        create ? provider->createDatabase(m_status.get(), path.constData(), dpbLength, dpbBuffer)
               : provider->attachDatabase(m_status.get(), path.constData(), dpbLength, dpbBuffer);
    if (m_status.failed()) {
        if (attachment)
            attachment->release();
        m_lastAttachFailure = failureOf(m_status.get()->getErrors());
        m_status.check();
    }
    m_lastAttachFailure = {};
    m_attachment.reset(attachment);
    m_connectionLost = false;
    ++m_generation;
    listAttached();
}

void Database::listAttached()
{
    const std::lock_guard lock(attachedLock);
    attachedDatabases.push_back(this);
}

void Database::unlistAttached()
{
    const std::lock_guard lock(attachedLock);
    attachedDatabases.erase(std::remove(attachedDatabases.begin(), attachedDatabases.end(), this),
                            attachedDatabases.end());
}

void Database::cancelRunningOperations()
{
    const std::lock_guard lock(attachedLock);
    if (attachedDatabases.empty())
        return;
    Status status;
    for (Database *database : attachedDatabases) {
        if (!database->m_attachment)
            continue;
        // A server keeps answering the fetch it is in; closing our side of the line ends the call
        // at once, and the server rolls back what the connection had open.
        database->m_attachment->cancelOperation(status.get(),
                                                database->m_params.isRemote() ? fb_cancel_abort : fb_cancel_raise);
    }
}

void Database::abortRunningCall()
{
    const std::lock_guard lock(attachedLock);
    if (!m_attachment)
        return;
    Status status;
    m_attachment->cancelOperation(status.get(), m_params.isRemote() ? fb_cancel_abort : fb_cancel_raise);
}

void Database::checkCall(Status &status)
{
    if (status.connectionLost())
        markConnectionLost();
    status.check();
}

void Database::markConnectionLost()
{
    if (m_connectionLost || !m_attachment)
        return;
    m_connectionLost = true;
    if (m_params.isRemote())
        abortRunningCall(); // closes our side of the line: later calls fail at once
}

void Database::setForcedWrites(const ConnectionParams &params, bool on)
{
    Database database(params);
    database.open(false, CreateOptions{}, on ? 1 : 0);
    database.detach();
}

void Database::detach()
{
    if (!m_attachment)
        return;

    const std::exception_ptr commitFailure = releaseTransactions(true);

    unlistAttached();
    m_attachment->detach(m_status.get());
    if (m_status.failed())
        m_attachment.reset(); // the connection is gone already: only our reference is left
    else
        m_attachment.forget();

    if (commitFailure)
        std::rethrow_exception(commitFailure);
}

std::exception_ptr Database::releaseTransactions(bool commitJoined)
{
    std::exception_ptr commitFailure;
    Status status;
    // Newest first; the list is taken whole so that nothing a transaction does reaches it again.
    std::vector<Transaction *> transactions;
    transactions.swap(m_transactions);
    for (auto it = transactions.rbegin(); it != transactions.rend(); ++it) {
        Transaction *transaction = *it;
        if (!transaction->isActive()) {
            transaction->released(Transaction::Release::None);
            continue;
        }
        if (commitJoined && transaction->joinsStatements()) {
            try {
                transaction->finish(true);
                transaction->released(Transaction::Release::Committed);
                continue;
            } catch (...) {
                if (!commitFailure)
                    commitFailure = std::current_exception();
            }
            // It could not be committed: let it go with the connection.
            transaction->m_transaction.reset();
        } else if (m_connectionLost) {
            transaction->m_transaction.reset(); // nothing is asked of a lost connection
        } else {
            transaction->m_transaction->rollback(status.get());
            if (status.failed())
                transaction->m_transaction.reset(); // the connection is gone: it goes with it
            else
                transaction->m_transaction.forget();
        }
        transaction->released(Transaction::Release::RolledBack);
    }
    return commitFailure;
}

void Database::drop()
{
    if (!m_attachment)
        throw EFDException(QStringLiteral("Cannot drop a database that is not attached"));
    // The file goes away with whatever was open on it.
    std::vector<Transaction *> transactions;
    transactions.swap(m_transactions);
    for (Transaction *transaction : transactions) {
        const bool wasActive = transaction->isActive();
        transaction->m_transaction.reset();
        transaction->released(wasActive ? Transaction::Release::RolledBack : Transaction::Release::None);
    }
    unlistAttached();
    m_attachment->dropDatabase(m_status.get());
    if (m_status.failed()) {
        listAttached();
        m_status.check();
    }
    m_attachment.forget();
}

Firebird::IAttachment *Database::attachment()
{
    if (!m_attachment && m_connectHandler)
        m_connectHandler(*this);
    if (!m_attachment)
        throw EFDException(QStringLiteral("Database connection is not open"));
    return m_attachment.get();
}

void Database::registerTransaction(Transaction *transaction)
{
    m_transactions.push_back(transaction);
}

void Database::unregisterTransaction(Transaction *transaction)
{
    m_transactions.erase(std::remove(m_transactions.begin(), m_transactions.end(), transaction), m_transactions.end());
}

} // namespace vediv::firebird
