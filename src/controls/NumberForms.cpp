#include "controls/NumberForms.h"

#include "core/FormatSettings.h"
#include "core/Rounding.h"

#include <QLocale>

#include <cmath>

namespace vediv::controls {

namespace {

// The digits and first separator of a text, as the field reads them, in "0" + digits + "." form.
QString readingBuffer(const QString &text, QChar decimalSeparator)
{
    QString buffer = QStringLiteral("0");
    bool separatorSeen = false;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            buffer += c;
        } else if (c == decimalSeparator && !separatorSeen) {
            separatorSeen = true;
            buffer += QLatin1Char('.');
        }
    }
    return buffer;
}

bool readsNegative(const QString &text, const QString &buffer)
{
    return buffer != QLatin1String("0") && text.startsWith(QLatin1Char('-'));
}

QString grouped(const QString &digits, QChar groupSeparator)
{
    QString out;
    const qsizetype first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out += QStringView(digits).left(first);
    for (qsizetype i = first; i < digits.size(); i += 3) {
        out += groupSeparator;
        out += QStringView(digits).mid(i, 3);
    }
    return out;
}

} // namespace

QChar NumberForms::decimalSeparator()
{
    return formatSettings().decimalSeparator;
}

QChar NumberForms::thousandSeparator()
{
    return formatSettings().thousandSeparator;
}

double NumberForms::TextToValue(const QString &text)
{
    const QString buffer = readingBuffer(text, decimalSeparator());
    // "0." and "0.5" alike: the C locale reads what the buffer holds.
    QString number = buffer;
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    const double value = QLocale::c().toDouble(number);
    return readsNegative(text, buffer) ? -value : value;
}

bool NumberForms::pasteInDoubt(const QString &text)
{
    if (Money::checkTyped(text) == Money::TypedAmount::Ambiguous)
        return true;
    const QChar decimal = decimalSeparator();
    const auto isDigitAt = [&text](qsizetype i) {
        return i >= 0 && i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9');
    };
    bool decimalSeen = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == decimal) {
            decimalSeen = true;
            continue;
        }
        const bool dropped = c == QLatin1Char('.') || c == QLatin1Char(',') || c == thousandSeparator();
        if (!dropped)
            continue;
        const bool thousands = !decimalSeen && isDigitAt(i - 1) && isDigitAt(i + 1) && isDigitAt(i + 2)
                               && isDigitAt(i + 3) && !isDigitAt(i + 4);
        if (!thousands)
            return true;
    }
    return false;
}

std::optional<Money> NumberForms::textToMoney(const QString &text)
{
    const QString buffer = readingBuffer(text, decimalSeparator());
    const std::optional<Money> amount = Money::parse(buffer);
    if (!amount)
        return std::nullopt;
    return readsNegative(text, buffer) ? -*amount : *amount;
}

Money NumberForms::roundMoney(Money amount, int decimals)
{
    if (decimals >= 4)
        return amount;
    std::int64_t unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    return Money::fromRaw(roundedQuotient(amount.raw(), unit) * unit);
}

QString NumberForms::fixedForm(double value, int decimals)
{
    return fixedForm(value, decimals, QChar());
}

QString NumberForms::groupedForm(double value, int decimals)
{
    return fixedForm(value, decimals, thousandSeparator());
}

QString NumberForms::fixedForm(double value, int decimals, QChar groupSeparator)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Rounding works on the shortest decimal text of the value, which is what was typed:
    // 0.125 rounds to 0,13 and 1.005 to 1,01, as a clerk would round them.
    QString e = QString::number(value, 'e', QLocale::FloatingPointShortest);
    const bool negative = e.startsWith(QLatin1Char('-'));
    if (negative)
        e.remove(0, 1);
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    QString digits = e.left(ePos);
    digits.remove(QLatin1Char('.'));
    const int exponent = e.mid(ePos + 1).toInt();
    // digits = d1 d2 d3 ... with the point after exponent + 1 of them; scaled by 10^decimals.
    const qsizetype point = qsizetype(exponent) + 1 + decimals;
    // Cut after the last place kept and rounded by the digit after the cut. What is kept before a
    // cut within the digits is at most 16 of the 17 of the shortest text, never led by a zero.
    QString scaled;
    if (point <= 0)
        scaled = QString::number(point == 0 ? roundedQuotient(digits.at(0).digitValue(), 10) : 0);
    else if (point >= digits.size())
        scaled = digits + QString(point - digits.size(), QLatin1Char('0'));
    else
        scaled = QString::number(digits.left(point).toLongLong() + roundedQuotient(digits.at(point).digitValue(), 10));
    if (scaled.size() < decimals + 1)
        scaled = QString(decimals + 1 - scaled.size(), QLatin1Char('0')) + scaled;
    QString whole = scaled.left(scaled.size() - decimals);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    const QString fraction = scaled.right(decimals);
    bool zero = whole == QLatin1String("0");
    for (const QChar c : fraction)
        zero = zero && c == QLatin1Char('0');
    QString out;
    if (negative && !zero)
        out += QLatin1Char('-');
    out += groupSeparator.isNull() ? whole : grouped(whole, groupSeparator);
    if (decimals > 0) {
        out += decimalSeparator();
        out += fraction;
    }
    return out;
}

QString NumberForms::plainForm(double value)
{
    QString text = QString::number(value, 'g', 15);
    const qsizetype ePos = text.indexOf(QLatin1Char('e'));
    QString exponent;
    if (ePos >= 0) {
        // "1e+15" is written "1E15", "1.5e-05" as "1,5E-5".
        const int power = text.mid(ePos + 1).toInt();
        exponent = QLatin1Char('E') + QString::number(power);
        text.truncate(ePos);
    }
    text.replace(QLatin1Char('.'), decimalSeparator());
    return text + exponent;
}

} // namespace vediv::controls
