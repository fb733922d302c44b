/*
 * Holds a fixed table of values in memory and walks it row by row, the way the SisADI processing
 * reads the advances query. A row is a vector of Value variants matched to the column list by
 * position. field() finds a column by name, ignoring case, and wraps the current row's cell in a
 * Field, whose readers convert it or throw EConvertError. A new set starts at eof, so callers must
 * call first() before reading; next() then advances to the last row and sets eof on the step past
 * it.
 */
#pragma once

#include "core/Date.h"
#include "core/Exceptions.h"
#include "core/Money.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <variant>
#include <vector>

namespace vediv::sisadi::test {

// A row set held in memory, shaped like our Firebird query (all rows fetched, first/next/eof,
// fields by name without regard to case, NULL read as empty, 0 or no date), so that the SisADI
// processing sees it through the same DataSetRowSource as the real query.
class MemoryDataSet
{
public:
    using Value = std::variant<std::monostate, QString, int, Money, Date>;
    using Row = std::vector<Value>;

    // Copies one cell together with its column name, so it stays usable after the cursor moves.
    // Each failed conversion throws EConvertError quoting the value as asText() renders it.
    class Field
    {
    public:
        Field(const QString &name, const Value &value) : m_name(name), m_value(value) { }

        bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }

        // An int is rendered in decimal, Money with two decimals and a comma separator, and a Date
        // through toText(). Any other alternative gives an empty string.
        QString asText() const
        {
            if (const auto *text = std::get_if<QString>(&m_value))
                return *text;
            if (const auto *number = std::get_if<int>(&m_value))
                return QString::number(*number);
            if (const auto *money = std::get_if<Money>(&m_value))
                return money->toFixed2(QLatin1Char(','));
            if (const auto *date = std::get_if<Date>(&m_value))
                return date->toText();
            return QString();
        }

        // Accepts an int as it is, or text that parses as an integer after trimming, so " 42 "
        // gives 42. A Money, a Date or text such as "abc" throws.
        int asInt() const
        {
            if (isNull())
                return 0;
            if (const auto *number = std::get_if<int>(&m_value))
                return *number;
            if (const auto *text = std::get_if<QString>(&m_value)) {
                bool ok = false;
                const int value = text->trimmed().toInt(&ok);
                if (ok)
                    return value;
            }
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(asText()));
        }

        // An int becomes whole units, so 5 gives Money::fromUnits(5). Text goes through
        // Money::parse and throws when that yields nothing. A Date always throws.
        Money asMoney() const
        {
            if (isNull())
                return Money();
            if (const auto *money = std::get_if<Money>(&m_value))
                return *money;
            if (const auto *number = std::get_if<int>(&m_value))
                return Money::fromUnits(*number);
            if (const auto *text = std::get_if<QString>(&m_value))
                if (const auto parsed = Money::parse(*text))
                    return *parsed;
            throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(asText()));
        }

        // Only a stored Date or NULL converts. Text and numbers are not parsed and throw.
        Date asDate() const
        {
            if (isNull())
                return Date();
            if (const auto *date = std::get_if<Date>(&m_value))
                return *date;
            throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(asText()));
        }

    private:
        QString m_name;
        Value m_value;
    };

    // Rows may be shorter than the column list; field() reads the missing trailing cells as NULL.
    MemoryDataSet(QStringList columns, std::vector<Row> rows) : m_columns(std::move(columns)), m_rows(std::move(rows))
    {
    }

    bool isOpen() const { return m_open; }
    void setOpen(bool open) { m_open = open; }

    int recordCount() const { return int(m_rows.size()); }
    // Eof is set here only when there are no rows, so an empty set is finished at once.
    void first()
    {
        m_position = 0;
        m_eof = m_rows.empty();
    }
    // On the last row the position stays where it is and only eof turns true, so field() called
    // after the loop still reads the last row.
    void next()
    {
        if (m_position + 1 < m_rows.size())
            ++m_position;
        else
            m_eof = true;
    }
    bool eof() const { return m_eof; }

    bool hasField(QStringView name) const { return indexOf(name) >= 0; }

    // The column name is upper-cased in the error: field(u"vadem") on a set without that column
    // throws "qrAdiantamentos: Field 'VADEM' not found", the message the processing tests expect.
    Field field(QStringView name) const
    {
        const qsizetype index = indexOf(name);
        if (index < 0)
            throw EDatabaseError(
                QStringLiteral("qrAdiantamentos: Field '%1' not found").arg(name.toString().toUpper()));
        const Row &row = m_rows.at(m_position);
        return Field(m_columns.at(index), size_t(index) < row.size() ? row[size_t(index)] : Value());
    }

private:
    // Linear scan; when two columns differ only in case, the first one wins.
    qsizetype indexOf(QStringView name) const
    {
        for (qsizetype i = 0; i < m_columns.size(); ++i)
            if (QStringView(m_columns[i]).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    QStringList m_columns;
    std::vector<Row> m_rows;
    size_t m_position = 0;
    // Starts true, so reading before first() sees an exhausted set.
    bool m_eof = true;
    // Open by default; only setOpen changes it.
    bool m_open = true;
};

} // namespace vediv::sisadi::test
