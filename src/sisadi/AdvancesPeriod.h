#pragma once

#include "core/Date.h"

namespace vediv::firebird {
class Statement;
}

namespace vediv::sisadi {

// Binds the period of SQLAdiantamentos (:DATAI, :DATAF) so that both days count whole. The payment
// dates are TIMESTAMP columns and some carry the time of day they were registered: a plain date
// for the last day would end the period at that day's midnight and drop its later payments, so
// the last day is bound as its last instant, 23:59:59.9999 (a TIMESTAMP keeps ten-thousandths of
// a second).
// A date that is not set is bound as NULL, which selects nothing.
void bindAdvancesPeriod(firebird::Statement &AQuery, Date ADataInicial, Date ADataFinal);

} // namespace vediv::sisadi
