#pragma once

#include "ordemcronologica/OrdemCronologicaMes.h"

#include <QByteArray>
#include <QString>

namespace vediv::ordemcronologica {

// The month's chronological order as open data for a transparency portal: one table, a row per
// item queue by queue, as CSV (UTF-8 with byte-order mark, ";", decimal comma, CR LF, one header
// line), as JSON (UTF-8, an array of objects, ISO dates, amounts as decimal strings) and as the
// Frictionless Data package (datapackage.json) that describes the CSV's columns. A month without
// items gives the header line and an empty array. Each file is written whole or not at all.
class OrdemCronologicaDadosAbertos
{
public:
    static QByteArray Csv(const TOrdemCronologicaMes &AMes);
    static QByteArray Json(const TOrdemCronologicaMes &AMes);
    // ANomeCsv: the CSV's file name, the package's resource path (beside it).
    static QByteArray DataPackage(const TOrdemCronologicaMes &AMes, const QString &ANomeCsv);

    // Writes the CSV and, in the same folder, datapackage.json. Throws vediv::EFileError.
    static void SalvarCsv(const TOrdemCronologicaMes &AMes, const QString &ACaminho);
    static void SalvarJson(const TOrdemCronologicaMes &AMes, const QString &ACaminho);
};

} // namespace vediv::ordemcronologica
