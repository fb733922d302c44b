#include "db/firebird/Parameters.h"

#include "core/Exceptions.h"
#include "core/Text.h"
#include "db/firebird/Client.h"
#include "db/firebird/Status.h"

#include <cstring>

namespace vediv::firebird {

namespace {

QString prefixed(const QString &owner, const QString &text)
{
    return owner.isEmpty() ? text : owner + QStringLiteral(": ") + text;
}

template <typename T>
void store(unsigned char *at, T value)
{
    std::memcpy(at, &value, sizeof value);
}

bool isTextType(unsigned type)
{
    return type == SQL_VARYING || type == SQL_TEXT;
}

} // namespace

void Parameters::reset(const QStringList &names, const QStringList &positions)
{
    m_names = names;
    m_positions = positions;
    m_values.clear();
    m_signature.clear();
    m_metadata.reset();
    m_buffer.clear();
}

bool Parameters::contains(QStringView name) const
{
    return m_names.contains(text::upperAscii(name));
}

void Parameters::set(QStringView name, Value value, const QString &owner)
{
    const QString key = text::upperAscii(name);
    if (!m_names.contains(key))
        throw EDatabaseError(prefixed(owner, QStringLiteral("Parameter '%1' not found").arg(name)));
    m_values.insert(key, std::move(value));
}

Firebird::IMessageMetadata *Parameters::build(Firebird::IMessageMetadata *serverInput, Status &status,
                                              const QString &owner)
{
    const unsigned count = serverInput ? serverInput->getCount(status.get()) : 0;
    status.check();
    if (count != unsigned(m_positions.size()))
        throw EFDException(prefixed(
            owner,
            QStringLiteral("The statement has %1 parameters, %2 were named").arg(count).arg(m_positions.size())));
    if (count == 0)
        return nullptr;

    // The type each value travels as; a NULL keeps the type the server asked for.
    std::vector<Slot> signature(count);
    std::vector<const Value *> values(count);
    for (unsigned i = 0; i < count; ++i) {
        const auto found = m_values.constFind(m_positions.at(qsizetype(i)));
        if (found == m_values.constEnd() || std::holds_alternative<std::monostate>(*found))
            throw EDatabaseError(
                prefixed(owner, QStringLiteral("No value for parameter '%1'").arg(m_positions.at(qsizetype(i)))));
        values[i] = &*found;
        const unsigned serverType = status.checked(serverInput->getType(status.get(), i));
        const unsigned serverLength = status.checked(serverInput->getLength(status.get(), i));
        const int serverScale = status.checked(serverInput->getScale(status.get(), i));
        const Slot asServer{serverType, serverScale, serverLength};
        Slot &slot = signature[i];
        std::visit(
            [&](const auto &v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, QByteArray>)
                    slot = {SQL_VARYING, 0,
                            std::max<unsigned>({unsigned(v.size()), isTextType(serverType) ? serverLength : 0u, 1u})};
                else if constexpr (std::is_same_v<T, qint32>)
                    slot = {SQL_LONG, 0, 4};
                else if constexpr (std::is_same_v<T, qint64>)
                    slot = {SQL_INT64, 0, 8};
                else if constexpr (std::is_same_v<T, Money>)
                    slot = {SQL_INT64, -4, 8};
                else if constexpr (std::is_same_v<T, double>)
                    slot = {SQL_DOUBLE, 0, 8};
                else if constexpr (std::is_same_v<T, Date>)
                    slot = v.isSet() ? Slot{SQL_TYPE_DATE, 0, 4} : asServer;
                else if constexpr (std::is_same_v<T, QDateTime>)
                    slot = v.isValid() ? Slot{SQL_TIMESTAMP, 0, 8} : asServer;
                else if constexpr (std::is_same_v<T, DateTime>)
                    slot = v.date().isSet() ? Slot{SQL_TIMESTAMP, 0, 8} : asServer;
                else
                    slot = asServer;
            },
            *values[i]);
    }

    if (!m_metadata || signature != m_signature) {
        Firebird::IMetadataBuilder *builder = serverInput->getBuilder(status.get());
        status.check();
        Handle<Firebird::IMetadataBuilder> owned(builder);
        for (unsigned i = 0; i < count; ++i) {
            const Slot &slot = signature[i];
            builder->setType(status.get(), i, slot.type | 1); // | 1: the value may be NULL
            status.check();
            if (slot.type == SQL_VARYING) {
                builder->setCharSet(status.get(), i, Client::CharSetWin1252);
                status.check();
            }
            if (slot.type != SQL_BLOB) {
                builder->setSubType(status.get(), i, 0);
                status.check();
            }
            builder->setLength(status.get(), i, slot.length);
            status.check();
            builder->setScale(status.get(), i, slot.scale);
            status.check();
        }
        m_metadata.reset(builder->getMetadata(status.get()));
        status.check();
        m_signature = signature;
        m_buffer.assign(m_metadata->getMessageLength(status.get()), 0);
        status.check();
    }

    Firebird::IMessageMetadata *meta = m_metadata.get();
    unsigned char *buffer = m_buffer.data();
    for (unsigned i = 0; i < count; ++i) {
        unsigned char *data = buffer + status.checked(meta->getOffset(status.get(), i));
        unsigned char *nullFlag = buffer + status.checked(meta->getNullOffset(status.get(), i));
        bool isNull = false;
        std::visit(
            [&](const auto &v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, QByteArray>) {
                    store(data, ISC_USHORT(v.size()));
                    std::memcpy(data + sizeof(ISC_USHORT), v.constData(), size_t(v.size()));
                } else if constexpr (std::is_same_v<T, qint32>) {
                    store(data, ISC_LONG(v));
                } else if constexpr (std::is_same_v<T, qint64>) {
                    store(data, ISC_INT64(v));
                } else if constexpr (std::is_same_v<T, Money>) {
                    store(data, ISC_INT64(v.raw()));
                } else if constexpr (std::is_same_v<T, double>) {
                    store(data, v);
                } else if constexpr (std::is_same_v<T, Date>) {
                    if (v.isSet())
                        store(data, ISC_DATE(v.serial() + Client::DateOffset));
                    else
                        isNull = true;
                } else if constexpr (std::is_same_v<T, QDateTime>) {
                    if (v.isValid()) {
                        const Date day = Date::fromQDate(v.date());
                        ISC_TIMESTAMP ts;
                        ts.timestamp_date = ISC_DATE(day.serial() + Client::DateOffset);
                        ts.timestamp_time = ISC_TIME(v.time().msecsSinceStartOfDay()) * 10;
                        store(data, ts);
                    } else {
                        isNull = true;
                    }
                } else if constexpr (std::is_same_v<T, DateTime>) {
                    if (v.date().isSet()) {
                        ISC_TIMESTAMP ts;
                        ts.timestamp_date = ISC_DATE(v.date().serial() + Client::DateOffset);
                        ts.timestamp_time = ISC_TIME(v.ticksOfDay());
                        store(data, ts);
                    } else {
                        isNull = true;
                    }
                } else {
                    isNull = true;
                }
            },
            *values[i]);
        store(nullFlag, ISC_SHORT(isNull ? -1 : 0));
    }
    return meta;
}

} // namespace vediv::firebird
