#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace vediv::analytics {

// An ordered list of name and value pairs: the parameters of one analytics request, or the
// parameters of one event. The order is the order in which the request carries them.
class AnalyticsPairs
{
public:
    using Pair = QPair<QString, QString>;

    AnalyticsPairs() = default;
    AnalyticsPairs(std::initializer_list<Pair> pairs);

    // Sets a parameter the way the request is built: an empty value leaves the name out (and
    // removes it when it was there); a name already present keeps its place and takes the new value.
    void set(const QString &name, const QString &value);
    // Appends a pair as it is, also when its name is already there or its value is empty.
    void add(const QString &name, const QString &value);

    // The value of the first pair with this name; empty when there is none.
    QString value(const QString &name) const;
    bool contains(const QString &name) const;

    const QList<Pair> &pairs() const { return m_pairs; }
    qsizetype size() const { return m_pairs.size(); }
    bool isEmpty() const { return m_pairs.isEmpty(); }
    void clear() { m_pairs.clear(); }

    bool operator==(const AnalyticsPairs &) const = default;

private:
    qsizetype indexOf(const QString &name) const;

    QList<Pair> m_pairs;
};

} // namespace vediv::analytics
