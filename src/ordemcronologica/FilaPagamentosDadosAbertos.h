#pragma once

#include "ordemcronologica/FilaPagamentos.h"

#include <QByteArray>
#include <QString>

namespace vediv::ordemcronologica {

// The day's payment queues as open data, a row per waiting item queue by queue, in the month's
// listing's formats (TTabelaDadosAbertos): CSV with its datapackage.json, and JSON.
class FilaPagamentosDadosAbertos
{
public:
    static QByteArray Csv(const TFilasDoDia &ADia);
    static QByteArray Json(const TFilasDoDia &ADia);
    static QByteArray DataPackage(const TFilasDoDia &ADia, const QString &ANomeCsv);

    // Writes the CSV and, in the same folder, datapackage.json. Throws vediv::EFileError.
    static void SalvarCsv(const TFilasDoDia &ADia, const QString &ACaminho);
    static void SalvarJson(const TFilasDoDia &ADia, const QString &ACaminho);
};

} // namespace vediv::ordemcronologica
