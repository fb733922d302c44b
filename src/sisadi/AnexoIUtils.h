#pragma once

#include "core/Date.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace vediv::sisadi {

// The days whose payments Annex I lists for one month.
struct PeriodoAnexoI
{
    Date Inicio;
    Date Fim;
};

// The last day of the month (28 to 31). Throws vediv::Exception when the month is not 1 to 12 or
// the year is not one of the calendar's.
int UltimoDiaDoMes(int AMes, int AAno);

// From the 1st to the last day of the month; January starts on the 2nd, since the suite books the
// year's opening entries on 1 January.
PeriodoAnexoI PeriodoDoMes(int AMes, int AAno);

// The supplier's name as the court's workbook shows it: words split at blanks and after each period,
// blanks between them reduced to one, each word with its first letter in upper case and the rest
// in lower case. Only the letters A to Z change case, so accented letters keep theirs.
QString NomeProprio(QStringView ANome);

// "Janeiro" to "Dezembro": the window's month names.
QString NomeDoMes(int AMes);

// The date in the short date format of the process ("dd/mm/yyyy"), followed by " hh:mm:ss" only
// when the value carries a time of day other than midnight; empty for no date.
QString TextoData(const QDateTime &AData);

// Column G of the court's workbook: the payment date, " a ", and the accountability date, or the
// payment date again when the advance has none.
QString TextoPeriodoAdiantamento(const QDateTime &ADtPag, const QDateTime &AAte);

} // namespace vediv::sisadi
