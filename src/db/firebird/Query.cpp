#include "db/firebird/Query.h"

#include "core/Cp1252.h"
#include "core/Exceptions.h"
#include "core/Text.h"
#include "db/firebird/Database.h"
#include "db/firebird/Transaction.h"

#include <cstring>
#include <optional>

namespace vediv::firebird {

namespace {

const QString ClosedDataset = QStringLiteral("Cannot perform this operation on a closed dataset");

constexpr size_t KeptRowBuffer = 64 * 1024;

} // namespace

Query::Query(Database &database, QString sql) : Statement(database, std::move(sql)) { }

void Query::prepared()
{
    Firebird::IMessageMetadata *meta = outputMetadata();
    Status &st = status();
    const unsigned count = meta->getCount(st.get());
    st.check();

    m_columns.clear();
    m_blobColumns.clear();
    m_columns.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        Column c;
        c.name = cp1252::decode(st.checked(meta->getAlias(st.get(), i)));
        c.relation = cp1252::decode(st.checked(meta->getRelation(st.get(), i)));
        c.type = st.checked(meta->getType(st.get(), i)) & ~1u;
        c.subType = st.checked(meta->getSubType(st.get(), i));
        c.scale = st.checked(meta->getScale(st.get(), i));
        c.length = st.checked(meta->getLength(st.get(), i));
        c.charSet = st.checked(meta->getCharSet(st.get(), i));
        c.offset = st.checked(meta->getOffset(st.get(), i));
        c.nullOffset = st.checked(meta->getNullOffset(st.get(), i));
        if (c.type == SQL_BLOB)
            m_blobColumns.push_back(int(i));
        m_columns.push_back(std::move(c));
    }
    m_rowLength = meta->getMessageLength(st.get());
    st.check();
    m_rowBuffer.assign(m_rowLength, 0);
}

void Query::open()
{
    close();
    if (Transaction *joined = transactionFor(nullptr)) {
        openIn(*joined);
        return;
    }
    Transaction own(database(), Transaction::Internal{});
    openIn(own);
    own.commit();
}

void Query::open(Transaction &transaction)
{
    close();
    openIn(transaction);
}

int Query::forEachRow(const std::function<void()> &row)
{
    close();
    struct Closing
    {
        Query &query;
        ~Closing()
        {
            query.m_streaming = false;
            query.close();
        }
    } closing{*this};
    if (Transaction *joined = transactionFor(nullptr)) {
        openIn(*joined, &row);
        return m_count;
    }
    Transaction own(database(), Transaction::Internal{});
    openIn(own, &row);
    own.commit();
    return m_count;
}

void Query::openIn(Transaction &transaction, const std::function<void()> *eachRow)
{
    ensurePrepared(transaction.handle());
    Firebird::IMessageMetadata *input = inputMessage();
    Status &st = status();

    if (hasCursor()) {
        Firebird::IResultSet *cursor =
            handle()->openCursor(st.get(), transaction.handle(), input, inputBuffer(), outputMetadata(), 0);
        database().checkCall(st);
        Handle<Firebird::IResultSet> owned(cursor);
        if (eachRow) {
            m_streaming = true;
            m_open = true;
            m_eof = false;
        }
        for (;;) {
            const int result = cursor->fetchNext(st.get(), m_rowBuffer.data());
            if (result != Firebird::IStatus::RESULT_OK)
                break;
            if (eachRow) {
                m_blobs.clear();
                readBlobs(transaction);
                ++m_count;
                (*eachRow)();
                continue;
            }
            readBlobs(transaction);
            m_rows.insert(m_rows.end(), m_rowBuffer.begin(), m_rowBuffer.end());
            ++m_count;
        }
        database().checkCall(st);
        cursor->close(st.get());
        database().checkCall(st);
        owned.forget();
        if (eachRow)
            return;
    } else if (!m_columns.empty()) {
        // EXECUTE PROCEDURE with output values, or a statement with RETURNING: one row.
        handle()->execute(st.get(), transaction.handle(), input, inputBuffer(), outputMetadata(), m_rowBuffer.data());
        database().checkCall(st);
        readBlobs(transaction);
        m_count = 1;
        if (eachRow) {
            m_streaming = true;
            m_open = true;
            m_eof = false;
            (*eachRow)();
            return;
        }
        m_rows.insert(m_rows.end(), m_rowBuffer.begin(), m_rowBuffer.end());
    } else {
        throw EFDException(name().isEmpty() ? QStringLiteral("The statement returns no rows")
                                            : name() + QStringLiteral(": The statement returns no rows"));
    }
    m_open = true;
    first();
}

void Query::readBlobs(Transaction &transaction)
{
    if (m_blobColumns.empty())
        return;
    Status &st = status();
    Firebird::IAttachment *attachment = database().attachment();
    std::vector<char> chunk(65535);
    for (int index : m_blobColumns) {
        const Column &c = m_columns[size_t(index)];
        unsigned char *slot = m_rowBuffer.data() + c.offset;
        ISC_SHORT nullFlag;
        std::memcpy(&nullFlag, m_rowBuffer.data() + c.nullOffset, sizeof nullFlag);
        if (nullFlag != 0)
            continue;
        ISC_QUAD id;
        std::memcpy(&id, slot, sizeof id);
        Firebird::IBlob *blob = attachment->openBlob(st.get(), transaction.handle(), &id, 0, nullptr);
        database().checkCall(st);
        Handle<Firebird::IBlob> owned(blob);
        QByteArray content;
        for (;;) {
            unsigned got = 0;
            const int result = blob->getSegment(st.get(), unsigned(chunk.size()), chunk.data(), &got);
            if (result == Firebird::IStatus::RESULT_OK || result == Firebird::IStatus::RESULT_SEGMENT)
                content.append(chunk.data(), qsizetype(got));
            else
                break;
        }
        database().checkCall(st);
        blob->close(st.get());
        database().checkCall(st);
        owned.forget();
        // The row keeps the number of the stored content in place of the blob's id.
        const quint64 number = m_blobs.size();
        m_blobs.push_back(std::move(content));
        std::memcpy(slot, &number, sizeof number);
    }
}

void Query::close()
{
    m_open = false;
    m_rows.clear();
    // A statement run again and again keeps a small buffer for its next rows; a large one goes
    // back at once.
    if (m_rows.capacity() > KeptRowBuffer)
        m_rows.shrink_to_fit();
    m_blobs.clear();
    m_count = 0;
    m_position = 0;
    m_eof = true;
}

void Query::first()
{
    checkOpen();
    if (m_streaming)
        throw EDatabaseError(QStringLiteral("The rows of this query are read once, as they are fetched"));
    m_position = 0;
    m_eof = m_count == 0;
}

void Query::next()
{
    checkOpen();
    if (m_streaming)
        throw EDatabaseError(QStringLiteral("The rows of this query are read once, as they are fetched"));
    if (m_position + 1 < m_count)
        ++m_position;
    else
        m_eof = true;
}

int Query::fieldIndex(QStringView name) const
{
    // Read for every field of every row by the services that name their columns: a scan of the
    // few names, with no text made, is cheaper than a hashed look-up of an upper-cased copy.
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (text::sameTextAscii(m_columns[i].name, name))
            return int(i);
    return -1;
}

Field Query::field(QStringView name) const
{
    checkOpen();
    const int index = fieldIndex(name);
    if (index < 0) {
        const QString text = QStringLiteral("Field '%1' not found").arg(name);
        throw EDatabaseError(this->name().isEmpty() ? text : this->name() + QStringLiteral(": ") + text);
    }
    return Field(*this, index);
}

Field Query::fieldAt(int index) const
{
    checkOpen();
    return Field(*this, index);
}

const unsigned char *Query::currentRow() const
{
    if (!m_open || m_count == 0)
        return nullptr;
    if (m_streaming)
        return m_rowBuffer.data();
    return m_rows.data() + size_t(m_position) * m_rowLength;
}

bool Query::trimChar() const
{
    return database().params().trimChar;
}

void Query::checkOpen() const
{
    if (!m_open)
        throw EDatabaseError(ClosedDataset);
}

} // namespace vediv::firebird
