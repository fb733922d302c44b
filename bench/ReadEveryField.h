#pragma once

#include "db/firebird/Field.h"
#include "db/firebird/Query.h"

#include <firebird/Interface.h>

#include <cstdint>

namespace vediv::bench {

// Reads every field of the query's current row the way the services read them (dates as days,
// amounts as money, whole numbers, everything else as text) and folds them into a checksum, so
// that a fetch benchmark pays for delivering the values and the compiler cannot skip it.
inline std::int64_t readEveryField(const firebird::Query &q)
{
    std::int64_t checksum = 0;
    for (int i = 0; i < q.fieldCount(); ++i) {
        const firebird::Field f = q.fieldAt(i);
        switch (q.column(i).type) {
        case SQL_TIMESTAMP:
        case SQL_TYPE_DATE:
            checksum += f.asDate().serial();
            break;
        case SQL_DOUBLE:
        case SQL_INT64:
            checksum += f.asMoney().raw();
            break;
        case SQL_LONG:
        case SQL_SHORT:
            checksum += f.asInt();
            break;
        default:
            checksum += f.asText().size();
            break;
        }
    }
    return checksum;
}

} // namespace vediv::bench
