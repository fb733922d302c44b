#include "sisadi/AdvancesPeriod.h"

#include "db/firebird/Statement.h"
#include "sisadi/SQLAdiantamentos.h"

#include <QDateTime>
#include <QTime>

namespace vediv::sisadi {

void bindAdvancesPeriod(firebird::Statement &AQuery, Date ADataInicial, Date ADataFinal)
{
    AQuery.setDate(ParametroDataInicial, ADataInicial);
    AQuery.setDateTime(ParametroDataFinal,
                       ADataFinal.isSet() ? QDateTime(ADataFinal.toQDate(), QTime(23, 59, 59, 999)) : QDateTime());
}

} // namespace vediv::sisadi
