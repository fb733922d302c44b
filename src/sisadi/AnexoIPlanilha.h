#pragma once

#include "sisadi/AnexoITypes.h"
#include "sisadi/CellValue.h"
#include "sisadi/ISpreadsheetApp.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace vediv::sisadi {

// Fills the court's advances workbook (sheet "ADIANTAMENTOS") with Annex I's rows: column A is scanned
// from row 3 down to the first cell below 1, the rows found are cleared or kept, the advances go below,
// and the accountant's and the mayor's names go to B2002 and E2002.
//
// Everything is checked before the first write, so a refused workbook is left as it was; the scanned
// column is read in one call and all advance rows are written in one call.
class AnexoIPlanilha
{
public:
    static constexpr int PrimeiraLinha = 3; // first data row
    static constexpr int LinhaNomes = 2002; // the signatures' row
    static constexpr int UltimaLinha = LinhaNomes - 1;
    static constexpr int Colunas = 7; // A to G
    static QString nomeFolha();       // "ADIANTAMENTOS"

    // What an export does to the sheet, decided before anything is written.
    struct Plano
    {
        int ultimaLinhaListada = PrimeiraLinha - 1; // last row of the numbered run from row 3; 2 when none
        int ultimaLinhaLimpa = PrimeiraLinha - 1;   // rows 3 to this one are cleared; 2 when none
        int primeiraLinhaNova = PrimeiraLinha;      // the first advance's row
    };

    // The numbered run of column A, given the values of rows 3, 4, ... in order. An empty cell or blank
    // text counts as 0; a value below 1 ends the run. Throws vediv::Exception naming the file and the cell
    // when a text that is not a number comes first.
    static int ultimaLinhaListada(const std::vector<CellValue> &colunaA, const QString &arquivo);

    // The plan for this request on this column A; refuses (vediv::Exception) rows that would reach the
    // signatures' row, giving the number of advances and the room left.
    static Plano planejar(const std::vector<CellValue> &colunaA, const TAnexoIPlanilhaPedido &pedido);

    // Cells A to G of each advance, in order.
    static std::vector<CellRow> linhas(const std::vector<TAnexoIAdiantamento> &adiantamentos);

    // Runs the whole export on the spreadsheet program; throws vediv::Exception with the clerk's message.
    static void exportar(ISpreadsheetApp &aplicativo, const TAnexoIPlanilhaPedido &pedido);
};

} // namespace vediv::sisadi
