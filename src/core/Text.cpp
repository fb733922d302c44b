#include "core/Text.h"

namespace vediv::text {

namespace {
constexpr bool isTrimmed(QChar c) { return c.unicode() <= u' '; }

QChar upper(QChar c) { return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? QChar(c.unicode() - 32) : c; }
QChar lower(QChar c) { return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ? QChar(c.unicode() + 32) : c; }
} // namespace

QString trim(QStringView value)
{
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && isTrimmed(value[begin]))
        ++begin;
    while (end > begin && isTrimmed(value[end - 1]))
        --end;
    return value.mid(begin, end - begin).toString();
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

QString digitsOnly(QStringView value)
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
    const int parsed = trim(value).toInt(&ok, 10);
    if (ok)
        out = parsed;
    return ok;
}

} // namespace vediv::text
