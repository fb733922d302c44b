/*
 * Keeps the pairs in a list searched front to back by name, so set, value and contains all act on
 * the first pair of a name, while add can leave later pairs of the same name that set neither
 * changes nor removes.
 */
#include "analytics/AnalyticsPairs.h"

namespace vediv::analytics {

AnalyticsPairs::AnalyticsPairs(std::initializer_list<Pair> pairs) : m_pairs(pairs) { }

void AnalyticsPairs::set(const QString &name, const QString &value)
{
    const qsizetype at = indexOf(name);
    // An empty value removes only the first pair of a name, so a second pair added by add becomes
    // the one value returns.
    if (value.isEmpty()) {
        if (at >= 0)
            m_pairs.removeAt(at);
        return;
    }
    if (at >= 0)
        m_pairs[at].second = value;
    else
        m_pairs.append({name, value});
}

void AnalyticsPairs::add(const QString &name, const QString &value)
{
    m_pairs.append({name, value});
}

QString AnalyticsPairs::value(const QString &name) const
{
    const qsizetype at = indexOf(name);
    return at >= 0 ? m_pairs.at(at).second : QString();
}

bool AnalyticsPairs::contains(const QString &name) const
{
    return indexOf(name) >= 0;
}

qsizetype AnalyticsPairs::indexOf(const QString &name) const
{
    for (qsizetype i = 0; i < m_pairs.size(); ++i) {
        if (m_pairs.at(i).first == name)
            return i;
    }
    return -1;
}

} // namespace vediv::analytics
