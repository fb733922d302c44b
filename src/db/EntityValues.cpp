/*
 * Runs "select * from cadcli", so the columns present are whatever that table has. It then copies
 * four of them as text from the query's current row after open, which is the first row when there
 * is one.
 */
#include "db/EntityValues.h"

#include "db/firebird/Query.h"

namespace vediv::db {

namespace {

QString optionalText(firebird::Query &query, const QString &column)
{
    // Checked first, so a column the table lacks reads as empty instead of being requested.
    return query.hasField(column) ? query.field(column).asText() : QString();
}

} // namespace

EntityValues readEntityValues(firebird::Database &database)
{
    firebird::Query qrCliente(database, QStringLiteral("select * from cadcli"));
    qrCliente.setName(QStringLiteral("qrCliente"));
    qrCliente.open();
    EntityValues values;
    if (!qrCliente.isEmpty()) {
        values.cgc = optionalText(qrCliente, QStringLiteral("CGC"));
        values.clnt1 = optionalText(qrCliente, QStringLiteral("CLNT1"));
        values.pren = optionalText(qrCliente, QStringLiteral("PREN"));
        values.mexer = optionalText(qrCliente, QStringLiteral("MEXER"));
    }
    return values;
}

} // namespace vediv::db
