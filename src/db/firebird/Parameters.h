#pragma once

#include "core/Date.h"
#include "core/DateTime.h"
#include "core/Money.h"
#include "db/firebird/Handle.h"

#include <firebird/Interface.h>

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace vediv::firebird {

class Status;

// The values of a statement's named parameters and the input message built from them. Every value
// travels as a bound parameter: texts as WIN1252 VARCHAR, money as NUMERIC(18,4) (a scaled 64-bit
// integer), dates as DATE, date-times as TIMESTAMP.
class Parameters
{
public:
    struct Null
    { };
    using Value =
        std::variant<std::monostate, Null, QByteArray, qint32, qint64, Money, double, Date, QDateTime, DateTime>;

    // Forgets every value; positions name the parameter of each "?", in order.
    void reset(const QStringList &names, const QStringList &positions);

    const QStringList &names() const { return m_names; }
    bool contains(QStringView name) const;

    // Raises EDatabaseError "<owner>: Parameter 'NAME' not found" for an unknown name.
    void set(QStringView name, Value value, const QString &owner);

    // Builds the input message for the prepared statement's input metadata: the metadata to pass
    // (owned by this object, reused while the value types stay the same) and the filled buffer.
    // A parameter without a value raises EDatabaseError.
    Firebird::IMessageMetadata *build(Firebird::IMessageMetadata *serverInput, Status &status, const QString &owner);
    unsigned char *buffer() { return m_buffer.data(); }

private:
    struct Slot
    {
        unsigned type = 0;
        int scale = 0;
        unsigned length = 0;
        bool operator==(const Slot &) const = default;
    };

    QStringList m_names;
    QStringList m_positions;
    QHash<QString, Value> m_values;
    std::vector<Slot> m_signature;
    Handle<Firebird::IMessageMetadata> m_metadata;
    std::vector<unsigned char> m_buffer;
};

} // namespace vediv::firebird
