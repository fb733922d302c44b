#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace vediv::ordemcronologica {

// The type of an open-data column.
enum class TTipoColuna {
    Texto,
    Inteiro,
    Data,     // ISO date; empty when there is none
    Valor,    // amount with a decimal point ("1234.56"): a decimal comma in the CSV, a string in the JSON
    Booleano, // "Sim" or "Não" in the CSV, true or false in the JSON
};

struct TColunaAberta
{
    const char16_t *Nome;
    TTipoColuna Tipo;
    const char16_t *Descricao;
};

// One table of open data for a transparency portal, written the one way the portal reads them all:
// CSV (UTF-8 with byte-order mark, ";", decimal comma, CR LF, one header line, a field holding ";",
// a quote or a line break quoted with its quotes doubled), JSON (UTF-8, an array of objects, amounts
// as decimal strings, no date as null) and the Frictionless Data package (datapackage.json) that
// describes the CSV's columns. A table without rows gives the header line and an empty array.
//
// The byte-order mark makes spreadsheet programs show the accents right, but open-data readers take
// it for part of the first column's name; so the CSV has a twin beside it, the same bytes without the
// mark (ordem.csv and ordem-sem-bom.csv), and the package describes the twin.
class TTabelaDadosAbertos
{
public:
    explicit TTabelaDadosAbertos(std::vector<TColunaAberta> AColunas);

    // A row's values in the columns' order, as described by TTipoColuna.
    void Adicionar(QStringList AValores);

    QByteArray Csv() const;
    // The CSV without its byte-order mark: the file the package describes.
    QByteArray CsvSemBom() const;
    QByteArray Json() const;
    // ANome: the package's and the resource's name; ANomeCsv: the CSV's file name beside it (the
    // resource is its twin, NomeCsvSemBom(ANomeCsv)).
    QByteArray DataPackage(const QString &ANome, const QString &ATitulo, const QString &ADescricao,
                           const QString &ANomeCsv) const;

    // "ordem.csv" -> "ordem-sem-bom.csv": the twin's file name (or path) beside the CSV.
    static QString NomeCsvSemBom(const QString &ANomeCsv);

    // Writes the CSV, its twin without the byte-order mark and, in the same folder,
    // datapackage.json: the three whole or none of them. Throws vediv::EFileError.
    void SalvarCsv(const QString &ACaminho, const QString &ANome, const QString &ATitulo,
                   const QString &ADescricao) const;
    void SalvarJson(const QString &ACaminho) const;

private:
    std::vector<TColunaAberta> m_colunas;
    std::vector<QStringList> m_linhas;
};

} // namespace vediv::ordemcronologica
