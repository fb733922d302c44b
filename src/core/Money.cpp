#include "core/Money.h"

#include "core/Rounding.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vediv {

namespace {

// The amount of a decimal text cut after its fourth place: what it kept, read as ten-thousandths,
// rounded by the digit after the cut.
Money cutAtFourPlaces(bool negative, std::int64_t kept, int digitAfter)
{
    const std::int64_t raw = kept + roundedQuotient(digitAfter, 10);
    return Money::fromRaw(negative ? -raw : raw);
}

std::int64_t powerOfTen(int exponent)
{
    std::int64_t result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

QString groupDigits(const QString &digits, QChar groupSeparator)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const qsizetype first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out += QStringView(digits).left(first);
    for (qsizetype i = first; i < digits.size(); i += 3) {
        out += groupSeparator;
        out += QStringView(digits).mid(i, 3);
    }
    return out;
}

} // namespace

Money Money::fromScaled(std::int64_t value, int scale)
{
    // Money keeps four places, i.e. scale -4.
    if (scale == -4)
        return Money(value);
    if (scale > -4)
        return Money(value * powerOfTen(scale + 4));
    return Money(roundedQuotient(value, powerOfTen(-4 - scale)));
}

Money Money::fromDouble(double value)
{
    // The double's exact value written to eight places (correctly rounded) is what the user typed
    // or the database held; rounding that text at the fourth place, half away from zero, avoids the
    // binary error of value * 10000 (1.00005 is 1.0000499999...).
    if (!std::isfinite(value))
        return Money();
    // Read for every amount of every row: written into a buffer of our own below the largest
    // amount anyone keeps; beyond it through Qt's text, as it always was.
    if (std::fabs(value) < 1e14) {
        char buffer[40];
        const std::to_chars_result written =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 8);
        if (written.ec == std::errc()) {
            const char *at = buffer;
            const bool negative = *at == '-';
            if (negative)
                ++at;
            std::int64_t raw = 0;
            for (; *at != '.'; ++at)
                raw = raw * 10 + (*at - '0');
            ++at; // the point
            for (int place = 0; place < 4; ++place)
                raw = raw * 10 + (at[place] - '0');
            return cutAtFourPlaces(negative, raw, at[4] - '0');
        }
    }
    // The text and the reading of its whole part stay Qt's here: a whole part beyond what a 64-bit
    // integer holds reads as 0, where the digits above would run over.
    const QString text = QString::number(value, 'f', 8);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QString whole = text.mid(negative ? 1 : 0, point - (negative ? 1 : 0));
    const QString fraction = text.mid(point + 1);
    return cutAtFourPlaces(negative, whole.toLongLong() * Scale + fraction.left(4).toLongLong(),
                           fraction.at(4).digitValue());
}

std::optional<Money> Money::parse(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (text.front() == QLatin1Char('-') || text.front() == QLatin1Char('+')) {
        negative = text.front() == QLatin1Char('-');
        text = text.mid(1);
    }
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    int fractionDigits = 0;
    bool seenSeparator = false;
    bool seenDigit = false;
    bool roundUp = false;
    for (QChar c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (seenSeparator)
                return std::nullopt;
            seenSeparator = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        seenDigit = true;
        const int digit = c.unicode() - u'0';
        if (!seenSeparator) {
            if (whole > (std::numeric_limits<std::int64_t>::max() / Scale - digit) / 10)
                return std::nullopt;
            whole = whole * 10 + digit;
        } else if (fractionDigits < 4) {
            fraction = fraction * 10 + digit;
            ++fractionDigits;
        } else if (fractionDigits == 4) {
            roundUp = digit >= 5;
            ++fractionDigits;
        }
    }
    if (!seenDigit)
        return std::nullopt;
    for (int i = std::min(fractionDigits, 4); i < 4; ++i)
        fraction *= 10;
    std::int64_t raw = whole * Scale + fraction + (roundUp ? 1 : 0);
    return Money(negative ? -raw : raw);
}

Money::TypedAmount Money::checkTyped(QStringView text)
{
    if (!parse(text))
        return TypedAmount::Invalid;
    text = text.trimmed();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0 && !text.contains(QLatin1Char(',')) && text.size() - point - 1 == 3)
        return TypedAmount::Ambiguous;
    return TypedAmount::Valid;
}

std::optional<Money> Money::parseTyped(QStringView text)
{
    if (checkTyped(text) != TypedAmount::Valid)
        return std::nullopt;
    return parse(text);
}

QString Money::typedForms()
{
    return QStringLiteral("80000, 80000,50 ou 80000.50");
}

QString Money::ambiguousAdvice()
{
    return QStringLiteral("Um ponto seguido de três algarismos pode ser milhar ou centavos; escreva o valor sem "
                          "separador de milhar, com vírgula ou ponto antes dos centavos: %1.")
        .arg(typedForms());
}

Money Money::roundedToCents() const
{
    return Money(roundedQuotient(m_raw, 100) * 100);
}

QString Money::toFixed2(QChar decimalSeparator) const
{
    const std::int64_t cents = roundedQuotient(m_raw, 100);
    const std::uint64_t magnitude = cents < 0 ? std::uint64_t(0) - std::uint64_t(cents) : std::uint64_t(cents);
    QString out;
    if (cents < 0)
        out += QLatin1Char('-');
    out += QString::number(magnitude / 100);
    out += decimalSeparator;
    out += QString::number(magnitude % 100).rightJustified(2, QLatin1Char('0'));
    return out;
}

QString Money::toGrouped2(QChar decimalSeparator, QChar groupSeparator) const
{
    const std::int64_t cents = roundedQuotient(m_raw, 100);
    const std::uint64_t magnitude = cents < 0 ? std::uint64_t(0) - std::uint64_t(cents) : std::uint64_t(cents);
    QString out;
    if (cents < 0)
        out += QLatin1Char('-');
    out += groupDigits(QString::number(magnitude / 100), groupSeparator);
    out += decimalSeparator;
    out += QString::number(magnitude % 100).rightJustified(2, QLatin1Char('0'));
    return out;
}

} // namespace vediv
