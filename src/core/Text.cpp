/*
 * Trimming, ASCII-only case handling, digit filtering, SQL quoting and integer reading for the
 * suite's texts. All the trim functions share one test: anything at or below the blank. The case
 * functions share one mapping that moves only a to z by 32.
 */
#include "core/Text.h"

namespace vediv::text {

namespace {
constexpr bool isTrimmed(QChar c)
{
    // Every code unit from 0 to 32, so tabs, line breaks and other controls are trimmed along with
    // spaces; the non-breaking space and other Unicode blanks stay.
    return c.unicode() <= u' ';
}

QChar upper(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? QChar(c.unicode() - 32) : c;
}
QChar lower(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ? QChar(c.unicode() + 32) : c;
}
} // namespace

QStringView trimmedView(QStringView value)
{
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && isTrimmed(value[begin]))
        ++begin;
    // This loop stops at begin, so an all-blank text gives an empty view rather than a negative
    // length.
    while (end > begin && isTrimmed(value[end - 1]))
        --end;
    return value.mid(begin, end - begin);
}

QString trim(QStringView value)
{
    return trimmedView(value).toString();
}

QString trim(const QString &value)
{
    const QStringView trimmed = trimmedView(value);
    return trimmed.size() == value.size() ? value : trimmed.toString();
}

bool isBlank(QStringView value)
{
    return trimmedView(value).isEmpty();
}

QString trimLeft(QStringView value)
{
    qsizetype begin = 0;
    while (begin < value.size() && isTrimmed(value[begin]))
        ++begin;
    return value.mid(begin).toString();
}

QString trimRight(QStringView value)
{
    qsizetype end = value.size();
    while (end > 0 && isTrimmed(value[end - 1]))
        --end;
    return value.left(end).toString();
}

QString upperAscii(QStringView value)
{
    QString out(value.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < value.size(); ++i)
        out[i] = upper(value[i]);
    return out;
}

QString lowerAscii(QStringView value)
{
    QString out(value.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < value.size(); ++i)
        out[i] = lower(value[i]);
    return out;
}

bool sameTextAscii(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

bool containsAscii(QStringView value, QStringView part)
{
    // An empty part matches at the first start, so it is found in any value, even an empty one.
    for (qsizetype start = 0; start + part.size() <= value.size(); ++start)
        if (sameTextAscii(value.mid(start, part.size()), part))
            return true;
    return false;
}

QString SomenteDigitos(QStringView value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

QString quotedSql(QStringView value)
{
    QString out;
    out.reserve(value.size() + 2);
    out += QLatin1Char('\'');
    for (QChar c : value) {
        // Doubling is the only escaping, so d'água becomes 'd''água'; every other character passes
        // through unchanged.
        if (c == QLatin1Char('\''))
            out += QLatin1Char('\'');
        out += c;
    }
    out += QLatin1Char('\'');
    return out;
}

bool toInt(QStringView value, int &out)
{
    bool ok = false;
    // Blanks around the number are trimmed first; "42a", an empty text or a value outside int
    // fails, and out keeps its earlier value.
    const int parsed = trim(value).toInt(&ok, 10);
    if (ok)
        out = parsed;
    return ok;
}

} // namespace vediv::text
