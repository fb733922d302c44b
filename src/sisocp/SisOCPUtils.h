#pragma once

#include "core/Date.h"

#include <QString>
#include <QStringView>

namespace vediv::sisocp {

// The calendar range of a semester (0 = January to June, 1 = July to December).
// Both dates are reset to "no date" first and stay so when the year is outside 1900..2100 or
// the semester is neither 0 nor 1; the return value says whether the range was filled.
bool ObterPeriodoSemestre(int ano, int semestre, Date &dataInicial, Date &dataFinal);

// The process number the file shows for a payment: the first non-blank of the process number,
// the procurement process number and the number within the modality, then the procurement
// number unless it is "0", and finally the commitment number. Every value is taken trimmed.
QString ResolverNumeroProcesso(QStringView proc, QStringView procLic, QStringView numLicMod, QStringView numLic,
                               int nempg);

} // namespace vediv::sisocp
