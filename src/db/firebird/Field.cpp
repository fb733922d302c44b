#include "db/firebird/Field.h"

#include "core/Cp1252.h"
#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "core/Text.h"
#include "db/firebird/Client.h"
#include "db/firebird/Query.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace vediv::firebird {

namespace {

template <typename T>
T load(const unsigned char *at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

qint64 powerOfTen(int exponent)
{
    qint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// A NUMERIC/DECIMAL value with its decimals, trailing zeros left out ("1234,5", "12").
QString scaledText(qint64 value, int scale, QChar separator)
{
    if (scale >= 0)
        return QString::number(value);
    const bool negative = value < 0;
    QString digits = QString::number(negative ? -static_cast<quint64>(value) : static_cast<quint64>(value));
    const int places = -scale;
    if (digits.size() <= places)
        digits.prepend(QString(places - digits.size() + 1, QLatin1Char('0')));
    QString whole = digits.left(digits.size() - places);
    QString fraction = digits.right(places);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString text = negative ? QStringLiteral("-") + whole : whole;
    if (!fraction.isEmpty())
        text += separator + fraction;
    return text;
}

QString doubleText(double value, QChar separator)
{
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), separator);
    return text;
}

QTime timeOf(ISC_TIME time)
{
    return QTime::fromMSecsSinceStartOfDay(int(time / 10));
}

} // namespace

Field::Field(const Query &query, int index) : m_query(&query), m_index(index) { }

const Column &Field::column() const
{
    return m_query->column(m_index);
}

const QString &Field::name() const
{
    return column().name;
}

const unsigned char *Field::data() const
{
    const unsigned char *row = m_query->currentRow();
    if (!row)
        return nullptr;
    const Column &c = column();
    if (load<ISC_SHORT>(row + c.nullOffset) != 0)
        return nullptr;
    return row + c.offset;
}

bool Field::isNull() const
{
    return data() == nullptr;
}

bool Field::isText() const
{
    const unsigned type = column().type;
    return type == SQL_TEXT || type == SQL_VARYING || type == SQL_BLOB;
}

QByteArrayView Field::bytes() const
{
    const unsigned char *at = data();
    if (!at)
        return {};
    const Column &c = column();
    switch (c.type) {
    case SQL_TEXT: {
        qsizetype end = qsizetype(c.length);
        if (m_query->trimChar())
            while (end > 0 && at[end - 1] == ' ')
                --end;
        return QByteArrayView(at, end);
    }
    case SQL_VARYING:
        return QByteArrayView(at + sizeof(ISC_USHORT), qsizetype(load<ISC_USHORT>(at)));
    case SQL_BLOB:
        return m_query->blob(load<quint64>(at));
    default:
        return {};
    }
}

qint64 Field::scaledInteger() const
{
    const unsigned char *at = data();
    switch (column().type) {
    case SQL_SHORT:
        return load<ISC_SHORT>(at);
    case SQL_LONG:
        return load<ISC_LONG>(at);
    case SQL_INT64:
        return load<ISC_INT64>(at);
    default:
        return 0;
    }
}

void Field::cannotConvert(const QString &what) const
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(asText(), what));
}

QString Field::asText() const
{
    const unsigned char *at = data();
    if (!at)
        return {};
    const Column &c = column();
    const FormatSettings &format = formatSettings();
    switch (c.type) {
    case SQL_TEXT:
    case SQL_VARYING:
    case SQL_BLOB:
        return cp1252::decode(bytes());
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return scaledText(scaledInteger(), c.scale, format.decimalSeparator);
    case SQL_FLOAT:
        return doubleText(load<float>(at), format.decimalSeparator);
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return doubleText(load<double>(at), format.decimalSeparator);
    case SQL_TYPE_DATE:
        return asDate().toText(format.dateSeparator);
    case SQL_TIMESTAMP: {
        const ISC_TIMESTAMP ts = load<ISC_TIMESTAMP>(at);
        QString text = asDate().toText(format.dateSeparator);
        if (ts.timestamp_time != 0)
            text += QLatin1Char(' ') + timeOf(ts.timestamp_time).toString(QStringLiteral("hh:mm:ss"));
        return text;
    }
    case SQL_TYPE_TIME:
        return timeOf(load<ISC_TIME>(at)).toString(QStringLiteral("hh:mm:ss"));
    case SQL_BOOLEAN:
        return load<FB_BOOLEAN>(at) ? QStringLiteral("True") : QStringLiteral("False");
    default:
        throw EConvertError(QStringLiteral("Field '%1' has a type that cannot be read as text").arg(c.name));
    }
}

qint64 Field::asInt64() const
{
    const unsigned char *at = data();
    if (!at)
        return 0;
    const Column &c = column();
    switch (c.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // Decimals are cut off, as a NUMERIC read as a whole number is.
        return c.scale < 0 ? scaledInteger() / powerOfTen(-c.scale) : scaledInteger() * powerOfTen(c.scale);
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        const double value = std::round(asDouble());
        if (!(value >= double(std::numeric_limits<qint64>::min())
              && value <= double(std::numeric_limits<qint64>::max())))
            cannotConvert(QStringLiteral("integer value"));
        return qint64(value);
    }
    case SQL_TEXT:
    case SQL_VARYING:
    case SQL_BLOB: {
        bool ok = false;
        const qint64 value = text::trim(asText()).toLongLong(&ok);
        if (!ok)
            cannotConvert(QStringLiteral("integer value"));
        return value;
    }
    case SQL_BOOLEAN:
        return load<FB_BOOLEAN>(at) ? 1 : 0;
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP:
        return asDate().serial();
    default:
        cannotConvert(QStringLiteral("integer value"));
    }
}

qint32 Field::asInt() const
{
    const qint64 value = asInt64();
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        cannotConvert(QStringLiteral("integer value"));
    return qint32(value);
}

Money Field::asMoney() const
{
    const unsigned char *at = data();
    if (!at)
        return {};
    const Column &c = column();
    switch (c.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return Money::fromScaled(scaledInteger(), c.scale);
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Money::fromDouble(asDouble());
    case SQL_TEXT:
    case SQL_VARYING:
    case SQL_BLOB: {
        const std::optional<Money> value = Money::parse(text::trim(asText()));
        if (!value)
            cannotConvert(QStringLiteral("floating point value"));
        return *value;
    }
    default:
        cannotConvert(QStringLiteral("floating point value"));
    }
}

double Field::asDouble() const
{
    const unsigned char *at = data();
    if (!at)
        return 0;
    const Column &c = column();
    switch (c.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return c.scale < 0 ? double(scaledInteger()) / double(powerOfTen(-c.scale))
                           : double(scaledInteger()) * double(powerOfTen(c.scale));
    case SQL_FLOAT:
        return load<float>(at);
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return load<double>(at);
    case SQL_TEXT:
    case SQL_VARYING:
    case SQL_BLOB: {
        QString value = text::trim(asText());
        value.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double result = value.toDouble(&ok);
        if (!ok)
            cannotConvert(QStringLiteral("floating point value"));
        return result;
    }
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP:
        return asDate().serial();
    default:
        cannotConvert(QStringLiteral("floating point value"));
    }
}

Date Field::asDate() const
{
    const unsigned char *at = data();
    if (!at)
        return {};
    const Column &c = column();
    switch (c.type) {
    case SQL_TYPE_DATE:
        return Date::fromSerial(std::int32_t(load<ISC_DATE>(at) - Client::DateOffset));
    case SQL_TIMESTAMP:
        return Date::fromSerial(std::int32_t(load<ISC_TIMESTAMP>(at).timestamp_date - Client::DateOffset));
    case SQL_TEXT:
    case SQL_VARYING:
    case SQL_BLOB: {
        const QString value = text::trim(asText());
        if (value.isEmpty())
            return {};
        const std::optional<Date> date = Date::parse(value, formatSettings().dateSeparator);
        if (!date)
            cannotConvert(QStringLiteral("date"));
        return *date;
    }
    default:
        cannotConvert(QStringLiteral("date"));
    }
}

QDateTime Field::asDateTime() const
{
    const unsigned char *at = data();
    if (!at)
        return {};
    const Column &c = column();
    if (c.type == SQL_TIMESTAMP) {
        const ISC_TIMESTAMP ts = load<ISC_TIMESTAMP>(at);
        return QDateTime(asDate().toQDate(), timeOf(ts.timestamp_time));
    }
    const Date day = asDate();
    if (!day.isSet())
        return {};
    return QDateTime(day.toQDate(), QTime(0, 0));
}

DateTime Field::asTimestamp() const
{
    const unsigned char *at = data();
    if (!at)
        return {};
    if (column().type == SQL_TIMESTAMP)
        return DateTime::fromParts(asDate(), std::int32_t(load<ISC_TIMESTAMP>(at).timestamp_time));
    return DateTime(asDate());
}

} // namespace vediv::firebird
