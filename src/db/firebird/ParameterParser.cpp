#include "db/firebird/ParameterParser.h"

#include "core/Text.h"

namespace vediv::firebird {

namespace {

bool isNameStart(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_';
}

bool isNamePart(QChar c)
{
    const char16_t u = c.unicode();
    return isNameStart(c) || (u >= u'0' && u <= u'9') || u == u'$';
}

// Closing character of a Q'<open>...<close>' literal.
QChar closingDelimiter(QChar open)
{
    switch (open.unicode()) {
    case u'(':
        return QLatin1Char(')');
    case u'[':
        return QLatin1Char(']');
    case u'{':
        return QLatin1Char('}');
    case u'<':
        return QLatin1Char('>');
    default:
        return open;
    }
}

} // namespace

ParameterParser::Result ParameterParser::parse(QStringView sql)
{
    Result result;
    result.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;

    auto copyUntil = [&](qsizetype end) {
        result.sql.append(sql.mid(i, end - i));
        i = end;
    };

    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();

        if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && next == QLatin1Char('\'') && i + 2 < n
            && (i == 0 || !isNamePart(sql.at(i - 1)))) {
            // Q'{text}': ends at the closing delimiter followed by a quote.
            const QChar close = closingDelimiter(sql.at(i + 2));
            qsizetype j = i + 3;
            while (j + 1 < n && !(sql.at(j) == close && sql.at(j + 1) == QLatin1Char('\'')))
                ++j;
            copyUntil(std::min(n, j + 2));
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A literal or quoted identifier; a doubled quote stays inside it.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            copyUntil(std::min(n, j));
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            copyUntil(j < 0 ? n : j);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            qsizetype j = sql.indexOf(u"*/", i + 2);
            copyUntil(j < 0 ? n : j + 2);
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameStart(next)) {
            qsizetype j = i + 1;
            while (j < n && isNamePart(sql.at(j)))
                ++j;
            const QString name = text::upperAscii(sql.mid(i + 1, j - i - 1));
            result.positions.append(name);
            if (!result.names.contains(name))
                result.names.append(name);
            result.sql.append(QLatin1Char('?'));
            i = j;
        } else {
            result.sql.append(c);
            ++i;
        }
    }
    return result;
}

} // namespace vediv::firebird
