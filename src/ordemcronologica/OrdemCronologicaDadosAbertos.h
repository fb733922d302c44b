#pragma once

#include "ordemcronologica/OrdemCronologicaMes.h"
#include "ordemcronologica/TabelaDadosAbertos.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vediv::ordemcronologica {

// The month's chronological order as open data for a transparency portal: one table, a row per
// item queue by queue, as CSV (UTF-8 with byte-order mark, ";", decimal comma, CR LF, one header
// line), as JSON (UTF-8, an array of objects, ISO dates, amounts as decimal strings) and as the
// Frictionless Data package (datapackage.json) that describes the CSV's columns (through the CSV's
// twin without the byte-order mark, TTabelaDadosAbertos). A month without items gives the header
// line and an empty array. Each file is written whole or not at all.
class OrdemCronologicaDadosAbertos
{
public:
    static QByteArray Csv(const TOrdemCronologicaMes &AMes);
    static QByteArray Json(const TOrdemCronologicaMes &AMes);
    // ANomeCsv: the CSV's file name; the package's resource is its twin beside it.
    static QByteArray DataPackage(const TOrdemCronologicaMes &AMes, const QString &ANomeCsv);

    // Writes the CSV, its twin without the byte-order mark and, in the same folder,
    // datapackage.json, the three whole or none. Throws vediv::EFileError.
    static void SalvarCsv(const TOrdemCronologicaMes &AMes, const QString &ACaminho);
    static void SalvarJson(const TOrdemCronologicaMes &AMes, const QString &ACaminho);
};

// A year's history as one download: the rows of the months given, in the order given, each
// preceded by its year (ano) and month (mes), in the month's columns and formats. Made from the
// months already read; reads nothing itself.
class OrdemCronologicaDadosAbertosAno
{
public:
    explicit OrdemCronologicaDadosAbertosAno(int AAno);

    void AdicionarMes(const TOrdemCronologicaMes &AMes);
    int Meses() const { return m_meses; }

    QByteArray Csv() const;
    QByteArray DataPackage(const QString &ANomeCsv) const;
    // As the month's: the CSV, its twin and datapackage.json, whole or none.
    void SalvarCsv(const QString &ACaminho) const;

private:
    QString NomePacote() const;
    QString Titulo() const;
    QString Descricao() const;

    int m_ano;
    int m_meses = 0;
    QString m_entidade;
    QStringList m_criterios;
    TTabelaDadosAbertos m_tabela;
};

} // namespace vediv::ordemcronologica
