#pragma once

#include "core/Date.h"
#include "core/Money.h"

#include <QDateTime>
#include <QString>

#include <cstddef>
#include <variant>

namespace vediv::firebird {
class Statement;
}

namespace vediv::test {

// A value of a fixture row; texts given as C strings are UTF-8.
class FixtureValue
{
public:
    FixtureValue(std::nullptr_t) { }
    FixtureValue(int value) : m_value(qint64(value)) { }
    FixtureValue(qint64 value) : m_value(value) { }
    FixtureValue(double value) : m_value(value) { }
    FixtureValue(const char *utf8) : m_value(QString::fromUtf8(utf8)) { }
    FixtureValue(QString value) : m_value(std::move(value)) { }
    FixtureValue(Money value) : m_value(value) { }
    FixtureValue(Date value) : m_value(value) { }
    FixtureValue(QDateTime value) : m_value(std::move(value)) { }

    void bind(firebird::Statement &statement, QStringView parameter) const;

private:
    std::variant<std::monostate, qint64, double, QString, Money, Date, QDateTime> m_value;
};

// One column and its value: db.insert("CADCLI", {{"EMPRESA", 1}, {"CLNT1", "Prefeitura"}}).
struct FixtureField
{
    FixtureField(const char *column, FixtureValue value)
        : column(QString::fromUtf8(column)), value(std::move(value)) { }
    QString column;
    FixtureValue value;
};

} // namespace vediv::test
