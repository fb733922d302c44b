#include "sisadi/AdvancesPeriod.h"

#include "core/DateTime.h"
#include "db/firebird/Statement.h"
#include "sisadi/SQLAdiantamentos.h"

namespace vediv::sisadi {

void bindAdvancesPeriod(firebird::Statement &AQuery, Date ADataInicial, Date ADataFinal)
{
    AQuery.setDate(ParametroDataInicial, ADataInicial);
    AQuery.setTimestamp(ParametroDataFinal, DateTime::endOfDay(ADataFinal));
}

} // namespace vediv::sisadi
