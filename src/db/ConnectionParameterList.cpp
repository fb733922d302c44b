/*
 * Keeps a connection's parameters as an ordered list of name/value pairs, found by a linear search
 * that ignores a-z case. set replaces an entry in place or appends a new one, so the order of
 * first appearance is kept. toClientParams picks the entries the Firebird client receives, and
 * maskedText renders the whole list for display with credentials hidden.
 */
#include "db/ConnectionParameterList.h"

#include "core/Text.h"

namespace vediv::db {

ConnectionParameterList::ConnectionParameterList(std::initializer_list<Item> items)
{
    // Duplicates collapse through set: {"a","1"},{"A","2"} leave one item "A"="2" at the first
    // one's place.
    for (const Item &item : items)
        set(item.name, item.value);
}

qsizetype ConnectionParameterList::indexOf(QStringView name) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i)
        if (text::sameTextAscii(m_items[i].name, name))
            return i;
    return -1;
}

void ConnectionParameterList::set(const QString &name, const QString &value)
{
    const qsizetype at = indexOf(name);
    if (at < 0)
        m_items.append({name, value});
    else
        m_items[at] = {name, value};
}

QString ConnectionParameterList::value(QStringView name) const
{
    const qsizetype at = indexOf(name);
    return at < 0 ? QString() : m_items[at].value;
}

bool ConnectionParameterList::contains(QStringView name) const
{
    return indexOf(name) >= 0;
}

firebird::ConnectionParams ConnectionParameterList::toClientParams() const
{
    firebird::ConnectionParams params;
    params.database = value(u"DataBase");
    params.userName = value(u"User_Name");
    params.password = value(u"Password");
    params.roleName = value(u"RoleName");
    params.characterSet = value(u"CharacterSet");
    bool ok = false;
    const int dialect = text::trim(value(u"SQLDialect")).toInt(&ok);
    // An absent, blank or non-numeric dialect falls back to 3. For example, " " trims to empty,
    // toInt fails and ok stays false.
    params.sqlDialect = ok ? dialect : 3;
    // Only "true" in any a-z case, after trimming, turns it on; anything else, absence included,
    // leaves it off.
    params.trimChar = text::sameTextAscii(text::trim(value(u"Trim Char")), u"True");
    return params;
}

QString ConnectionParameterList::mask()
{
    // Fixed length, so the mask never reveals how long the hidden value was.
    return QString(11, QLatin1Char('*'));
}

QString ConnectionParameterList::maskedText(const QStringList &secrets) const
{
    QString out;
    for (const Item &item : m_items) {
        QString value = item.value;
        // These two are masked whole by name. Elsewhere, secrets are replaced in list order: a
        // shorter secret inside a longer one, listed first, breaks the longer match and leaves its
        // other characters visible. An empty secret is skipped, since it would match between every
        // character.
        if (text::sameTextAscii(item.name, u"User_Name") || text::sameTextAscii(item.name, u"Password")) {
            value = mask();
        } else {
            for (const QString &secret : secrets)
                if (!secret.isEmpty())
                    value.replace(secret, mask());
        }
        out += item.name + QLatin1Char('=') + value + QStringLiteral("\r\n");
    }
    return out;
}

} // namespace vediv::db
