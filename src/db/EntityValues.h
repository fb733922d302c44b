#pragma once

#include <QString>

namespace vediv::firebird {
class Database;
}

namespace vediv::db {

// The entity's values of CADCLI's first row that the commands read. A column the table lacks reads
// as an empty text: each command checks only the values it uses (Annex I reads its own row).
struct EntityValues
{
    QString cgc;   // CGC: the entity's tax number as stored; names its section of Param.ini
    QString clnt1; // the entity's name
    QString pren;  // the head of the entity
    QString mexer; // MEXER: the entity's budget year, as text (the SisADI file's year)
};

// The entity's values of "select * from cadcli" on an open database; empty texts when the table has
// no row or lacks a column.
EntityValues readEntityValues(firebird::Database &database);

} // namespace vediv::db
