#pragma once

#include "FixtureValue.h"
#include "db/firebird/ConnectionParams.h"
#include "db/firebird/Database.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>

namespace vediv::test {

// A fresh yearly database (the suite's schema, no rows) in a new temporary folder, removed again
// with the object. A test states only the rows it needs; NOT NULL columns it leaves out get a
// value of their own (the next number for numeric ones, so keys stay unique).
class FixtureDatabase
{
public:
    // Opened with the embedded engine.
    FixtureDatabase();
    // Created and opened through a server: hostAndPort as "127.0.0.1/3050".
    FixtureDatabase(const QString &hostAndPort, const QString &user, const QString &password);
    ~FixtureDatabase();
    FixtureDatabase(const FixtureDatabase &) = delete;
    FixtureDatabase &operator=(const FixtureDatabase &) = delete;

    firebird::Database &database() { return *m_database; }
    // The file on this computer.
    QString path() const { return m_path; }
    // What attaches to it again (with the server prefix in server mode).
    firebird::ConnectionParams params() const { return m_database->params(); }
    QString folder() const { return m_folder.path(); }

    void insert(QStringView table, std::initializer_list<FixtureField> fields);
    void insert(const char *table, std::initializer_list<FixtureField> fields);
    // Runs one statement without parameters, committed.
    void execute(const QString &sql);
    // The rows of a query as another connection sees them (what was really committed): one line per
    // row, fields joined by "|", NULL as "<null>".
    QStringList rowsSeenElsewhere(const QString &sql) const;

private:
    struct TableColumn
    {
        QString name;
        int type = 0; // RDB$FIELD_TYPE
        bool required = false;
    };
    const std::vector<TableColumn> &columnsOf(const QString &table);
    FixtureValue defaultFor(const QString &table, const TableColumn &column);

    QTemporaryDir m_folder;
    QString m_path;
    std::unique_ptr<firebird::Database> m_database;
    QHash<QString, std::vector<TableColumn>> m_tables;
};

} // namespace vediv::test
