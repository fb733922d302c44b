#pragma once

#include <QString>

namespace vediv::shell {

// The columns of the entity's first row ("select * from cadcli") that the window reads.
struct EntityRow
{
    QString cgc;   // CGC: the entity's tax number as stored; names its section of Param.ini
    QString clnt1; // the entity's name
    QString pren;  // the head of the entity
    QString mexer; // MEXER: the entity's budget year, as text (the SisADI file's year)
};

} // namespace vediv::shell
