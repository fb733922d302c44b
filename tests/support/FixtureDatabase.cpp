/*
 * Builds a throw-away yearly Firebird database in a temporary folder and lets tests insert rows
 * that name only the columns they care about. insert gets each table's columns from the system
 * tables through columnsOf, which caches them. It then rejects unknown names, fills each required
 * column that has no default through defaultFor, and binds every value as a numbered parameter.
 * execute runs any SQL on the same connection, and rowsSeenElsewhere reads through a second
 * attachment.
 */
#include "FixtureDatabase.h"

#include "SchemaBuilder.h"
#include "core/Exceptions.h"
#include "core/Text.h"
#include "db/firebird/Query.h"
#include "db/firebird/Statement.h"

#include <QDir>

namespace vediv::test {

namespace {

// Firebird's RDB$FIELD_TYPE codes for the column types defaultFor tells apart.
constexpr int TypeSmallint = 7;
constexpr int TypeInteger = 8;
constexpr int TypeFloat = 10;
constexpr int TypeDate = 12;
constexpr int TypeChar = 14;
constexpr int TypeBigint = 16;
constexpr int TypeDouble = 27;
constexpr int TypeTimestamp = 35;
constexpr int TypeVarchar = 37;

firebird::Database::CreateOptions throwAway()
{
    firebird::Database::CreateOptions options;
    // Forced writes are turned off for a database that lives only in the test's temporary folder.
    options.forcedWrites = false;
    return options;
}

QString quotedName(const QString &name)
{
    QString quoted = name;
    // Inner double quotes are doubled, so A"B becomes "A""B". The quoting also keeps the name's
    // exact case.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

FixtureDatabase::FixtureDatabase()
{
    m_path = QDir(m_folder.path()).filePath(QStringLiteral("FIXTURE.FDB"));
    firebird::ConnectionParams params;
    params.database = m_path;
    params.userName = QStringLiteral("QALOADM8");
    m_database = std::make_unique<firebird::Database>(params);
    demo::SchemaBuilder::createYearly(*m_database, throwAway());
}

FixtureDatabase::FixtureDatabase(const QString &hostAndPort, const QString &user, const QString &password)
{
    m_path = QDir(m_folder.path()).filePath(QStringLiteral("FIXTURE.FDB"));
    firebird::ConnectionParams params;
    // The connection string is hostAndPort, a colon, then the file path in the temporary folder.
    params.database = hostAndPort + QLatin1Char(':') + m_path;
    params.userName = user;
    params.password = password;
    m_database = std::make_unique<firebird::Database>(params);
    demo::SchemaBuilder::createYearly(*m_database, throwAway());
}

FixtureDatabase::~FixtureDatabase()
{
    // The connection is closed in the destructor body, so it ends before any member is destroyed,
    // whatever order the members are declared in.
    m_database.reset();
}

const std::vector<FixtureDatabase::TableColumn> &FixtureDatabase::columnsOf(const QString &table)
{
    // Results are cached by table name, so the system tables are read once per table for each
    // fixture. insert passes the name already upper-cased.
    const auto found = m_tables.constFind(table);
    if (found != m_tables.constEnd())
        return *found;

    firebird::Query query(
        *m_database,
        QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) AS NAME, F.RDB$FIELD_TYPE AS FIELD_TYPE,"
                       " COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) AS REQUIRED,"
                       " IIF(RF.RDB$DEFAULT_SOURCE IS NULL AND F.RDB$DEFAULT_SOURCE IS NULL, 0, 1) AS HAS_DEFAULT"
                       " FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                       " WHERE RF.RDB$RELATION_NAME = :TABLE_NAME ORDER BY RF.RDB$FIELD_POSITION"));
    query.setText(u"TABLE_NAME", table);
    query.open();
    std::vector<TableColumn> columns;
    for (query.first(); !query.eof(); query.next()) {
        TableColumn c;
        c.name = query.field(u"NAME").asText();
        c.type = query.field(u"FIELD_TYPE").asInt();
        // A column is required only when it is NOT NULL, on the column or its domain, and neither
        // one has a default. Columns with a default are left for the database to fill.
        c.required = query.field(u"REQUIRED").asInt() != 0 && query.field(u"HAS_DEFAULT").asInt() == 0;
        columns.push_back(c);
    }
    // No rows means the table does not exist. The method throws here and caches nothing for that
    // name.
    if (columns.empty())
        throw EDatabaseError(QStringLiteral("Fixture: table %1 does not exist").arg(table));
    // The returned reference points into the cache, not to the local vector that has just been
    // moved.
    return *m_tables.insert(table, std::move(columns));
}

FixtureValue FixtureDatabase::defaultFor(const QString &table, const TableColumn &column)
{
    switch (column.type) {
    case TypeSmallint:
    case TypeInteger:
    case TypeBigint:
    case TypeFloat:
    case TypeDouble: {
        // Numeric columns get one more than the current maximum, or 1 on an empty table, so filled
        // keys do not clash with rows already present.
        firebird::Query next(*m_database, QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 AS NEXT_VALUE FROM %2")
                                              .arg(quotedName(column.name), quotedName(table)));
        next.open();
        return next.field(u"NEXT_VALUE").asInt64();
    }
    case TypeDate:
        // Date and timestamp columns get 1 January 2026 at midnight.
        return Date::fromYmd(2026, 1, 1);
    case TypeTimestamp:
        return QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    case TypeChar:
    case TypeVarchar:
    default: {
        // Text columns, and any type not listed above, get the row count plus one as text: "3"
        // when the table holds two rows.
        firebird::Query count(*m_database,
                              QStringLiteral("SELECT COUNT(*) + 1 AS NEXT_VALUE FROM %1").arg(quotedName(table)));
        count.open();
        return count.field(u"NEXT_VALUE").asText();
    }
    }
}

void FixtureDatabase::insert(const char *table, std::initializer_list<FixtureField> fields)
{
    insert(QString::fromUtf8(table), fields);
}

void FixtureDatabase::insert(QStringView tableName, std::initializer_list<FixtureField> fields)
{
    // Table names are upper-cased because quotedName later keeps them exactly as written.
    const QString table = text::upperAscii(tableName);
    const std::vector<TableColumn> &columns = columnsOf(table);

    QStringList names;
    QStringList markers;
    std::vector<std::pair<QString, FixtureValue>> values;
    auto columnNamed = [&](const QString &name) -> const TableColumn * {
        for (const TableColumn &c : columns) {
            // Column names match without regard to case, but the catalogue's spelling is the one
            // stored and put into the SQL.
            if (text::sameTextAscii(c.name, name))
                return &c;
        }
        return nullptr;
    };
    for (const FixtureField &field : fields) {
        const TableColumn *column = columnNamed(field.column);
        if (!column)
            throw EDatabaseError(QStringLiteral("Fixture: %1 has no column %2").arg(table, field.column));
        values.emplace_back(column->name, field.value);
    }
    for (const TableColumn &c : columns) {
        if (!c.required)
            continue;
        // values holds catalogue spellings, so this exact comparison still finds a given column
        // that the caller wrote in another case.
        const bool given = std::any_of(values.begin(), values.end(), [&](const auto &v) { return v.first == c.name; });
        if (!given)
            values.emplace_back(c.name, defaultFor(table, c));
    }

    // Markers run :P1, :P2 and so on in the order of values, and the loop below binds in that same
    // order, so each value meets its own marker.
    int number = 0;
    for (const auto &value : values) {
        names.append(quotedName(value.first));
        markers.append(QStringLiteral(":P%1").arg(++number));
    }
    firebird::Statement statement(
        *m_database, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(quotedName(table), names.join(QStringLiteral(", ")), markers.join(QStringLiteral(", "))));
    number = 0;
    for (const auto &value : values)
        value.second.bind(statement, QStringLiteral("P%1").arg(++number));
    statement.execute();
}

void FixtureDatabase::execute(const QString &sql)
{
    firebird::Statement(*m_database, sql).execute();
}

QStringList FixtureDatabase::rowsSeenElsewhere(const QString &sql) const
{
    // A second attachment with the same parameters, opened and closed within this call.
    firebird::Database other(params());
    other.attach();
    QStringList rows;
    {
        firebird::Query query(other, sql);
        query.open();
        for (query.first(); !query.eof(); query.next()) {
            QStringList fields;
            for (int i = 0; i < query.fieldCount(); ++i)
                fields << (query.fieldAt(i).isNull() ? QStringLiteral("<null>") : query.fieldAt(i).asText());
            rows << fields.join(QLatin1Char('|'));
        }
    }
    other.detach();
    return rows;
}

} // namespace vediv::test
