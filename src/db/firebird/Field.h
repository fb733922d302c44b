#pragma once

#include "core/Date.h"
#include "core/DateTime.h"
#include "core/Money.h"

#include <QDateTime>
#include <QString>

namespace vediv::firebird {

class Query;
struct Column;

// The value of one column in its query's current row (a view: valid while the query lives and
// follows it from row to row). NULL reads as an empty text, 0 or no date.
// A conversion that cannot be made (a text that is no number, a number read as a date) raises
// EConvertError.
class Field
{
public:
    Field(const Query &query, int index);

    const QString &name() const;
    bool isNull() const;
    // True for a text (CHAR, VARCHAR) or blob column: asText() is then the decoding of storedText().
    bool isText() const;
    // The stored bytes of a text or blob value as asText() decodes them (CHAR trimmed as the
    // connection says), valid while the row stays current; empty for NULL and other types.
    QByteArrayView storedText() const { return bytes(); }

    // Texts are WIN1252; numbers use the process-wide decimal separator, dates "dd/mm/yyyy" with
    // the process-wide date separator (and " hh:mm:ss" when a date-time has a time of day).
    QString asText() const;
    qint32 asInt() const;
    qint64 asInt64() const;
    // Exact from NUMERIC/DECIMAL and integers; from DOUBLE/FLOAT rounded to four places.
    Money asMoney() const;
    double asDouble() const;
    // The day of a DATE or TIMESTAMP.
    Date asDate() const;
    // A DATE (at midnight) or TIMESTAMP; invalid for NULL.
    QDateTime asDateTime() const;
    // A DATE (at midnight) or TIMESTAMP with its ten-thousandths of a second; not set for NULL.
    DateTime asTimestamp() const;

private:
    const unsigned char *data() const;
    const Column &column() const;
    // The stored bytes of a text or blob value, valid while the row stays current.
    QByteArrayView bytes() const;
    qint64 scaledInteger() const;
    [[noreturn]] void cannotConvert(const QString &what) const;

    const Query *m_query;
    int m_index;
};

} // namespace vediv::firebird
