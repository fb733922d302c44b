#pragma once

#include <QString>
#include <QStringList>

namespace vediv {

// "Janeiro" to "Dezembro" for months 1 to 12; empty for any other number.
QString nomeMes(int mes);

// The month list of the reference-month box: "01 - Janeiro" to "12 - Dezembro".
QStringList mesesNumerados();

} // namespace vediv
