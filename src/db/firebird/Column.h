#pragma once

#include <QString>

namespace vediv::firebird {

// One column of a query's result, as the statement's output metadata describes it. The offsets
// locate the value and its NULL flag inside a row's message buffer.
struct Column
{
    QString name;      // the name the query gives the column (its alias)
    QString relation;  // the table it comes from, empty for an expression
    unsigned type = 0; // SQL_VARYING, SQL_TEXT, SQL_LONG, ... without the nullable bit
    int subType = 0;
    int scale = 0; // 0 or negative: NUMERIC/DECIMAL values are value * 10^scale
    unsigned length = 0;
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

} // namespace vediv::firebird
