#pragma once

#include <QString>
#include <QStringView>

namespace vediv::sisocp {

// The extraction query of the SisOCP file: paid commitments, paid sub-commitments, liquidated
// commitments still unpaid at the period's end, and sub-commitments with a payment date but no
// paid value, joined by UNION. Parameters: DATAI and DATAF (first and last day of the period)
// and VALOR (the threshold, money).
//
// AFiltroEmpresa is the entity's SQL condition (TSisOCPParametros::FiltroEmpresa), trusted text
// of the suite's own settings, never the clerk's typing. It goes into every statement followed by
// " AND " unless it already ends with the word AND; an empty filter adds nothing.
QString MontarSQLSisOCP(QStringView AFiltroEmpresa);

// The filter as it is placed before the threshold condition: empty, or the trimmed condition
// followed by " AND " (or by a single blank when its last word is already AND).
QString PrepararFiltroEmpresa(QStringView AFiltroEmpresa);

} // namespace vediv::sisocp
