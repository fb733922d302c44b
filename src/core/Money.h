#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

namespace vediv {

// An exact amount with four decimal places, held as a count of ten-thousandths.
// Amounts are never carried in floating point: sums must match the ledger to the cent.
class Money
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;

    static constexpr Money fromRaw(std::int64_t tenThousandths) { return Money(tenThousandths); }
    static constexpr Money fromUnits(std::int64_t units) { return Money(units * Scale); }

    // A scaled integer as the database hands out NUMERIC/DECIMAL values: value * 10^scale,
    // scale being Firebird's (0 or negative). Extra places round half away from zero.
    static Money fromScaled(std::int64_t value, int scale);

    // Rounds half away from zero to four places.
    static Money fromDouble(double value);

    // Reads a typed amount: optional sign, digits, and at most one decimal separator,
    // which may be a comma or a point. Thousands separators are not accepted.
    static std::optional<Money> parse(QStringView text);

    // The rule for an amount a person types (the batch tool's options, the window's amount fields):
    // the forms of parse(), except a point followed by exactly three digits and no comma
    // ("80.000", "1.500"), which a Brazilian clerk means as thousands and parse() reads as
    // decimals. Such a text is refused as ambiguous instead of being guessed.
    enum class TypedAmount { Valid, Invalid, Ambiguous };
    static TypedAmount checkTyped(QStringView text);
    // The value of a text that checkTyped() finds Valid; nothing otherwise.
    static std::optional<Money> parseTyped(QStringView text);
    // The forms checkTyped() accepts, to show when it refuses one: "80000, 80000,50 ou 80000.50".
    static QString typedForms();
    // Why an ambiguous amount is refused and how to write it, to follow the name of the field.
    static QString ambiguousAdvice();

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }
    constexpr bool isZero() const { return m_raw == 0; }

    // Rounded half away from zero to whole cents (the result still has four places).
    Money roundedToCents() const;

    // The "0.00" form: optional minus sign, digits without grouping, the given separator, two decimals.
    QString toFixed2(QChar decimalSeparator) const;
    // The "#,0.00" form of reports: digits grouped by three.
    QString toGrouped2(QChar decimalSeparator, QChar groupSeparator) const;

    constexpr Money operator+(Money other) const { return Money(m_raw + other.m_raw); }
    constexpr Money operator-(Money other) const { return Money(m_raw - other.m_raw); }
    constexpr Money operator-() const { return Money(-m_raw); }
    constexpr Money &operator+=(Money other)
    {
        m_raw += other.m_raw;
        return *this;
    }
    constexpr Money &operator-=(Money other)
    {
        m_raw -= other.m_raw;
        return *this;
    }
    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(std::int64_t raw) : m_raw(raw) { }
    std::int64_t m_raw = 0;
};

} // namespace vediv
