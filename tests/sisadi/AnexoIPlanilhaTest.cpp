/*
 * Tests the planning side of writing advances into the "ADIANTAMENTOS" sheet, without opening a
 * workbook. Column A is given as a vector of cell values whose first element is row 3. From it the
 * code finds where the numbered run ends, chooses between clearing and appending, and refuses
 * lists that would reach the signatures row. Advances are also turned into row cells and date
 * texts. The helpers build these vectors and catch the library Exception, so that a test can
 * compare the exact message a refusal shows.
 */
#include "sisadi/AnexoIPlanilha.h"
#include "sisadi/AnexoIUtils.h"

#include "core/Exceptions.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace vediv;
using namespace vediv::sisadi;

namespace {

// Element 0 of the result stands for row 3 of the sheet, element 1 for row 4, and so on.
std::vector<CellValue> coluna(std::initializer_list<CellValue> valores)
{
    return std::vector<CellValue>(valores);
}

// Wraps a UTF-16 literal as a text cell, so text and number cells can be mixed in one column.
CellValue texto(const char16_t *t)
{
    return QString::fromUtf16(t);
}

// Returns the message of a thrown vediv Exception, or an empty string when the action throws
// nothing; any other exception type is not caught here.
QString mensagemDe(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const Exception &e) {
        return e.message();
    }
    return {};
}

// The expected value is the last row of the unbroken run of positive whole numbers, or 2 when row
// 3 already breaks it. Numbers are rounded half to even before the check. For example, "a number
// as text counts" has " 12 " in row 3, "1,5" in row 4, read with a decimal comma and rounded to 2,
// and "0" in row 5, which ends the run, so the result is 4.
TEST(AnexoIPlanilhaTest, NumberedRunOfColumnA)
{
    struct Caso
    {
        const char *nome;
        std::vector<CellValue> valores;
        int ultima;
    };
    // 1999 filled values cover rows 3 to 2001, so the whole block counts as listed.
    const Caso casos[] = {
        {"empty sheet", {}, 2},
        {"row 3 empty", coluna({CellValue{}, 5.0}), 2},
        {"rows 3 to 10", coluna({1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, CellValue{}}), 10},
        {"a gap ends the run", coluna({7.0, 8.0, CellValue{}, 9.0, 10.0}), 4},
        {"an empty text is an empty cell", coluna({7.0, texto(u""), 9.0}), 3},
        {"a blank text is an empty cell", coluna({7.0, texto(u"   "), 9.0}), 3},
        {"zero ends the run", coluna({7.0, 0.0, 9.0}), 3},
        {"a negative number ends the run", coluna({7.0, -3.0, 9.0}), 3},
        {"a half rounds to even: 0.5 is 0", coluna({7.0, 0.5}), 3},
        {"0.6 rounds to 1", coluna({0.6, 0.4}), 3},
        {"a number as text counts", coluna({texto(u" 12 "), texto(u"1,5"), texto(u"0")}), 4},
        {"the whole block numbered", std::vector<CellValue>(1999, CellValue{1.0}), 2001},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(AnexoIPlanilha::ultimaLinhaListada(caso.valores, QStringLiteral("p.xls")), caso.ultima) << caso.nome;
}

// Rows 3 and 4 hold numbers, so the text lands in A5. Text that is inside the run and is not a
// number aborts with a message naming the cell and the file path as given.
TEST(AnexoIPlanilhaTest, TextThatIsNoNumberNamesTheFileAndTheCell)
{
    const QString mensagem = mensagemDe([] {
        AnexoIPlanilha::ultimaLinhaListada(coluna({1.0, 2.0, texto(u"TOTAL")}), QStringLiteral("/dados/plan.xls"));
    });
    EXPECT_EQ(mensagem, QStringLiteral("A célula A5 da planilha \"ADIANTAMENTOS\" do arquivo \"/dados/plan.xls\" "
                                       "contém \"TOTAL\", que não é um número de empenho.\rCorrija ou apague essa "
                                       "célula e exporte de novo; nada foi gravado na planilha."));
}

// The empty row 4 ends the run at row 3, so the "TOTAL" in row 5 is never read and nothing throws.
TEST(AnexoIPlanilhaTest, TextAfterTheRunIsNotRead)
{
    EXPECT_EQ(AnexoIPlanilha::ultimaLinhaListada(coluna({1.0, CellValue{}, texto(u"TOTAL")}), QString()), 3);
}

// Eight numbers fill rows 3 to 10. When appending, nothing is cleared (the last cleared row stays
// 2) and new rows start at 11. When clearing, rows 3 to 10 are cleared and the new rows start
// again at row 3.
TEST(AnexoIPlanilhaTest, PlanClearsOrAppends)
{
    const auto dez = coluna({1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0});
    TAnexoIPlanilhaPedido pedido;
    pedido.Adiantamentos.resize(2);

    pedido.Limpar = false;
    AnexoIPlanilha::Plano plano = AnexoIPlanilha::planejar(dez, pedido);
    EXPECT_EQ(plano.ultimaLinhaListada, 10);
    EXPECT_EQ(plano.ultimaLinhaLimpa, 2);
    EXPECT_EQ(plano.primeiraLinhaNova, 11);

    pedido.Limpar = true;
    plano = AnexoIPlanilha::planejar(dez, pedido);
    EXPECT_EQ(plano.ultimaLinhaLimpa, 10);
    EXPECT_EQ(plano.primeiraLinhaNova, 3);
}

TEST(AnexoIPlanilhaTest, RowsUpToTheSignaturesRowAreRefused)
{
    // With 1000 numbered rows, the first free row is 1003.
    const std::vector<CellValue> mil(1000, CellValue{1.0}); // rows 3 to 1002
    TAnexoIPlanilhaPedido pedido;
    pedido.Caminho = QStringLiteral("plan.ods");
    pedido.Limpar = false;

    // 999 advances from row 1003 end at row 2001, the last row the sheet allows.
    pedido.Adiantamentos.resize(999); // rows 1003 to 2001: the last row before the names
    EXPECT_EQ(AnexoIPlanilha::planejar(mil, pedido).primeiraLinhaNova, 1003);

    // One more advance would need row 2002, the signatures row, so planning refuses with the count
    // and the free room.
    pedido.Adiantamentos.resize(1000);
    EXPECT_EQ(mensagemDe([&] { AnexoIPlanilha::planejar(mil, pedido); }),
              QStringLiteral("O mês tem 1000 adiantamentos, mas a planilha \"ADIANTAMENTOS\" do arquivo \"plan.ods\" "
                             "só tem lugar para 999 a partir da linha 1003 (a linha 2002 é a das assinaturas).\r"
                             "Nada foi gravado na planilha. Use a opção \"Limpar Planilha\" ou uma planilha nova."));

    // Once cleared, rows 3 to 2001 are free, which is 1999 rows; 2000 advances are refused.
    pedido.Limpar = true; // cleared, the sheet holds 1999 rows
    pedido.Adiantamentos.resize(1999);
    EXPECT_EQ(AnexoIPlanilha::planejar(mil, pedido).primeiraLinhaNova, 3);
    pedido.Adiantamentos.resize(2000);
    EXPECT_FALSE(mensagemDe([&] { AnexoIPlanilha::planejar(mil, pedido); }).isEmpty());
}

// A midnight time is dropped from the text and an invalid date gives an empty text. A period
// without an end date repeats the payment date on both sides.
TEST(AnexoIPlanilhaTest, DateTexts)
{
    const QDate dia(2026, 3, 5);
    EXPECT_EQ(TextoData(QDateTime(dia, QTime(0, 0))), QStringLiteral("05/03/2026"));
    EXPECT_EQ(TextoData(QDateTime(dia, QTime(14, 7, 9))), QStringLiteral("05/03/2026 14:07:09"));
    EXPECT_EQ(TextoData(QDateTime()), QString());

    TAnexoIAdiantamento a;
    a.DtPag = QDateTime(dia, QTime(0, 0));
    EXPECT_EQ(TextoPeriodoAdiantamento(a.DtPag, a.Ate), QStringLiteral("05/03/2026 a 05/03/2026"));
    a.Ate = QDateTime(QDate(2026, 4, 30), QTime(0, 0));
    EXPECT_EQ(TextoPeriodoAdiantamento(a.DtPag, a.Ate), QStringLiteral("05/03/2026 a 30/04/2026"));
}

// One advance gives one row of cells. The number becomes a double and the name goes through
// NomeProprio. The Money raw value carries four implied decimals, which the expected double shows.
TEST(AnexoIPlanilhaTest, RowCells)
{
    TAnexoIAdiantamento a;
    a.Nempg = 42;
    a.Nome = QStringLiteral("EMPRESA LTDA.");
    a.Inest = QStringLiteral("123.456.789");
    a.Insmf = QStringLiteral("00.123.456/0001-91");
    a.Catec = QStringLiteral("3.3.90.30");
    a.Vadem = Money::fromRaw(12345678901); // 1 234 567.8901
    a.DtPag = QDateTime(QDate(2026, 3, 5), QTime(0, 0));

    const std::vector<CellRow> linhas = AnexoIPlanilha::linhas({a});
    ASSERT_EQ(linhas.size(), 1u);
    const CellRow esperada{42.0,
                           QStringLiteral("Empresa Ltda."),
                           QStringLiteral("123.456.789"),
                           QStringLiteral("00.123.456/0001-91"),
                           QStringLiteral("3.3.90.30"),
                           1234567.8901,
                           QStringLiteral("05/03/2026 a 05/03/2026")};
    EXPECT_EQ(linhas[0], esperada);
}

} // namespace
