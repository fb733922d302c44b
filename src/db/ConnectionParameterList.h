#pragma once

#include "db/firebird/ConnectionParams.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vediv::db {

// A connection's named parameters in their order ("DriverName", "DataBase", "User_Name", ...).
// Only some of them reach the Firebird client (toClientParams); the whole list is kept because the
// error handler shows it to the clerk, masked.
class ConnectionParameterList
{
public:
    struct Item
    {
        QString name;
        QString value;
        bool operator==(const Item &) const = default;
    };

    ConnectionParameterList() = default;
    ConnectionParameterList(std::initializer_list<Item> items);

    const QList<Item> &items() const { return m_items; }
    bool isEmpty() const { return m_items.isEmpty(); }

    // Names match without regard to the case of a-z. Setting an existing parameter keeps its place
    // and takes the name as given here ("Database" set as "DataBase" is listed as "DataBase");
    // a new one goes to the end.
    void set(const QString &name, const QString &value);
    // The value, or empty when the list has no such parameter.
    QString value(QStringView name) const;
    bool contains(QStringView name) const;

    // What the Firebird client receives: "DataBase", "User_Name", "Password", "RoleName",
    // "CharacterSet", "SQLDialect" (3 when absent or not a number) and "Trim Char" ("True").
    // A list without "CharacterSet" attaches without a connection character set.
    firebird::ConnectionParams toClientParams() const;

    // The list as the clerk may see it: one line per parameter, name + "=" + value + CR LF, with the
    // values of "User_Name" and "Password" and every occurrence of each secret elsewhere replaced
    // by eleven asterisks.
    QString maskedText(const QStringList &secrets) const;
    static QString mask();

private:
    qsizetype indexOf(QStringView name) const;

    QList<Item> m_items;
};

} // namespace vediv::db
