// The Annex I report as the clerk gets it in the PDF: rendered with the real painter and read back
// with pdftotext -bbox. Positions are checked in millimetres against the layout, within a tolerance
// that covers the fonts' ascent.
#include "PdfWords.h"

#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "report/AnexoIRelatorio.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

using namespace vediv;
using namespace vediv::report;
using namespace vediv::report::testing;
using vediv::sisadi::TAnexoIAdiantamento;
using vediv::sisadi::TAnexoIRelatorioDados;

namespace {

// Allowed distance between an expected and a read position, applied to each axis separately.
constexpr double Tolerancia = 1.2; // mm

// Defaults to midnight; the tests below show a date at 14:30 printing its time on a second line.
QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Every row gets the same document numbers and economic category. The amount is given in cents and
// scaled by 100 into Money's raw units, so 123450 becomes raw 12345000, printed "1.234,50". A null
// ate leaves the accountability date unset.
TAnexoIAdiantamento adiantamento(int nempg, const QString &nome, qint64 centavos, const QDateTime &dtpag,
                                 const QDateTime &ate = {})
{
    TAnexoIAdiantamento a;
    a.Nempg = nempg;
    a.Nome = nome;
    a.Insmf = QStringLiteral("123.456.789-09");
    a.Inest = QStringLiteral("12.345.678-9");
    a.Catec = QStringLiteral("3.3.90.30.01");
    a.Vadem = Money::fromRaw(centavos * 100);
    a.DtPag = dtpag;
    a.Ate = ate;
    return a;
}

// March 2026 for a fixed entity, whose officers' names and titles appear in the signatures.
TAnexoIRelatorioDados dados(std::vector<TAnexoIAdiantamento> linhas)
{
    TAnexoIRelatorioDados d;
    d.Mes = 3;
    d.Ano = 2026;
    d.Entidade.Mexer = QStringLiteral("2026");
    d.Entidade.Clnt1 = QStringLiteral("PREFEITURA MUNICIPAL DE ITU");
    d.Entidade.Pren = QStringLiteral("Pedro Prefeito");
    d.Entidade.Pre = QStringLiteral("Prefeito Municipal");
    d.Entidade.Tesn = QStringLiteral("Tania Tesoureira");
    d.Entidade.Tes = QStringLiteral("Tesoureira");
    d.Entidade.Conn = QStringLiteral("Carla Contadora");
    d.Entidade.Con = QStringLiteral("Contadora");
    d.Adiantamentos = std::move(linhas);
    return d;
}

// Returns the nth match, counting from 0, in page order. Because of the &&, nth drops only on a
// matching word.
const PdfWord *find(const PdfPage &page, const QString &text, int nth = 0)
{
    for (const PdfWord &w : page)
        if (w.text == text && nth-- == 0)
            return &w;
    return nullptr;
}

int count(const PdfPage &page, const QString &text)
{
    return int(std::count_if(page.begin(), page.end(), [&](const PdfWord &w) { return w.text == text; }));
}

class AnexoIRelatorioTest : public ::testing::Test
{
protected:
    // Lives as long as the fixture, so each test's PDF is removed with it.
    QTemporaryDir dir;

    // Writes the PDF to the temporary folder and hands readPdfWords the report's margin along with
    // the file.
    std::vector<PdfPage> render(const TAnexoIRelatorioDados &d)
    {
        const QString pdf = dir.path() + QStringLiteral("/anexo.pdf");
        AnexoIRelatorio::salvarPdf(d, pdf);
        return readPdfWords(pdf, AnexoIRelatorio::Margem);
    }

    // An ASSERT inside this void helper returns only from the helper; the calling test goes on.
    // Left and top are each checked within Tolerancia.
    static void expectAt(const PdfPage &page, const QString &text, double left, double top, int nth = 0)
    {
        const PdfWord *w = find(page, text, nth);
        ASSERT_NE(w, nullptr) << qPrintable(text) << " not on the page: " << qPrintable(pageText(page));
        EXPECT_NEAR(w->left, left, Tolerancia) << qPrintable(text);
        EXPECT_NEAR(w->top, top, Tolerancia) << qPrintable(text);
    }
};

// Commitment numbers are zero-padded to five digits, and longer ones are left whole. Amounts use
// dot thousands and comma decimals, and raw 9999 rounds up to 1,00.
TEST(AnexoIFormatos, CommitmentAndAmount)
{
    EXPECT_EQ(AnexoIRelatorio::textoEmpenho(7), QStringLiteral("00007"));
    EXPECT_EQ(AnexoIRelatorio::textoEmpenho(12345), QStringLiteral("12345"));
    EXPECT_EQ(AnexoIRelatorio::textoEmpenho(1234567), QStringLiteral("1234567"));
    EXPECT_EQ(AnexoIRelatorio::textoEmpenho(0), QStringLiteral("00000"));
    EXPECT_EQ(AnexoIRelatorio::textoValor(Money::fromRaw(12345000)), QStringLiteral("1.234,50"));
    EXPECT_EQ(AnexoIRelatorio::textoValor(Money::fromRaw(12345678912)), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(AnexoIRelatorio::textoValor(Money::fromRaw(-12345000)), QStringLiteral("-1.234,50"));
    EXPECT_EQ(AnexoIRelatorio::textoValor(Money()), QStringLiteral("0,00"));
    EXPECT_EQ(AnexoIRelatorio::textoValor(Money::fromRaw(9999)), QStringLiteral("1,00"));
}

TEST_F(AnexoIRelatorioTest, HeaderRowsAndSignaturesWhereTheLayoutPutsThem)
{
    // The second row has a time of day and no accountability date.
    const auto pages = render(dados({
        adiantamento(41, QStringLiteral("POSTO CENTRAL"), 123450, at(2026, 3, 10), at(2026, 4, 2)),
        adiantamento(1234567, QStringLiteral("COMERCIAL S.A."), 9999, at(2026, 3, 11, 14, 30)),
    }));
    ASSERT_EQ(pages.size(), 1u);
    const PdfPage &p = pages[0];

    expectAt(p, QStringLiteral("ESTADO"), 33.1, 4.8);
    expectAt(p, QStringLiteral("TRIBUNAL"), 33.1, 10.8);
    expectAt(p, QStringLiteral("ANEXO"), 170.4, 6.1);
    expectAt(p, QStringLiteral("PREFEITURA"), 33.1, 21.4);
    expectAt(p, QStringLiteral("ADIANTAMENTOS"), 33.1, 25.4);
    expectAt(p, QStringLiteral("Março/2026"), 168.0, 23.5);
    // The page number is right-aligned in its box.
    const PdfWord *pagina = find(p, QStringLiteral("1"));
    ASSERT_NE(pagina, nullptr);
    // The page-number box starts at 181.2 mm and is 10.8 mm wide, so its right edge is 192.0 mm.
    EXPECT_NEAR(pagina->right, 181.2 + 10.8, Tolerancia);
    EXPECT_NE(find(p, QStringLiteral("Página")), nullptr);

    const std::pair<QString, double> headings[] = {{QStringLiteral("Emp."), 4.0},     {QStringLiteral("Nome"), 14.6},
                                                   {QStringLiteral("R.G."), 70.9},    {QStringLiteral("C.I.C."), 94.2},
                                                   {QStringLiteral("CEco"), 120.1},   {QStringLiteral("Valor"), 147.1},
                                                   {QStringLiteral("Periodo"), 159.8}};
    for (const auto &[text, left] : headings)
        expectAt(p, text, left, 34.7);

    // First row, at the top of the detail band.
    const double row1 = AnexoIRelatorio::AlturaCabecalho + 0.5;
    expectAt(p, QStringLiteral("00041"), 4.0, row1);
    expectAt(p, QStringLiteral("POSTO"), 14.6, row1);
    expectAt(p, QStringLiteral("12.345.678-9"), 70.9, row1);
    expectAt(p, QStringLiteral("123.456.789-09"), 94.2, row1);
    expectAt(p, QStringLiteral("3.3.90.30.01"), 120.4, row1);
    expectAt(p, QStringLiteral("10/03/2026"), 158.5, row1);
    expectAt(p, QStringLiteral("02/04/2026"), 178.3, row1);
    const PdfWord *valor = find(p, QStringLiteral("1.234,50"));
    ASSERT_NE(valor, nullptr);
    // The value column starts at 136.8 mm and is 19.3 mm wide; amounts end at its right edge.
    EXPECT_NEAR(valor->right, 136.8 + 19.3, Tolerancia) << "right-aligned";

    // Second row: no accountability date, so its payment date and time stand twice; the time of
    // day makes the dates take two lines, and the band grows.
    const double row2 = row1 + AnexoIRelatorio::AlturaDetalhe;
    expectAt(p, QStringLiteral("1234567"), 4.0, row2);
    expectAt(p, QStringLiteral("COMERCIAL"), 14.6, row2);
    const PdfWord *valor2 = find(p, QStringLiteral("99,99"));
    ASSERT_NE(valor2, nullptr);
    EXPECT_NEAR(valor2->right, 136.8 + 19.3, Tolerancia) << "right-aligned";
    EXPECT_NEAR(valor2->top, row2, Tolerancia);
    expectAt(p, QStringLiteral("11/03/2026"), 158.5, row2, 0);
    expectAt(p, QStringLiteral("11/03/2026"), 178.3, row2, 1);
    EXPECT_EQ(count(p, QStringLiteral("14:30:00")), 2);
    const PdfWord *hora = find(p, QStringLiteral("14:30:00"));
    ASSERT_NE(hora, nullptr);
    // The time sits on the line below each date, more than 2 mm under the row's top.
    EXPECT_GT(hora->top, row2 + 2);

    // Signatures below the last row: line, name and title of the mayor, treasurer and accountant.
    const double rowsEnd = hora->bottom;
    // Each signature line is 34 underscores; there are three, one per signer.
    const PdfWord *linha = find(p, QString(34, QLatin1Char('_')));
    ASSERT_NE(linha, nullptr);
    EXPECT_GT(linha->top, rowsEnd);
    // The signature band starts 12.7 mm above its line, with names at +17.2 mm and titles at +21.2
    // mm. The titles use nth 1 because each word also appears first inside a name.
    const double summaryTop = linha->top - 12.7;
    expectAt(p, QStringLiteral("Pedro"), 20.1, summaryTop + 17.2);
    expectAt(p, QStringLiteral("Tania"), 82.0, summaryTop + 17.2);
    expectAt(p, QStringLiteral("Carla"), 143.4, summaryTop + 17.2);
    expectAt(p, QStringLiteral("Prefeito"), 20.1, summaryTop + 21.2, 1);
    expectAt(p, QStringLiteral("Tesoureira"), 82.0, summaryTop + 21.2, 1);
    expectAt(p, QStringLiteral("Contadora"), 143.4, summaryTop + 21.2, 1);
    EXPECT_EQ(count(p, QString(34, QLatin1Char('_'))), 3);
}

TEST_F(AnexoIRelatorioTest, ALongNameGoesOnToASecondLineAndPushesTheNextRowDown)
{
    // Wider than the 54.2 mm name column, so it must wrap.
    const QString longo = QStringLiteral("COMPANHIA DE ABASTECIMENTO DE AGUA E SANEAMENTO BASICO");
    const auto pages = render(dados(
        {adiantamento(1, longo, 100, at(2026, 3, 2)), adiantamento(2, QStringLiteral("CURTO"), 100, at(2026, 3, 3))}));
    ASSERT_EQ(pages.size(), 1u);
    const PdfPage &p = pages[0];
    const PdfWord *primeiro = find(p, QStringLiteral("COMPANHIA"));
    const PdfWord *ultimo = find(p, QStringLiteral("BASICO"));
    const PdfWord *segundo = find(p, QStringLiteral("00002"));
    ASSERT_TRUE(primeiro && ultimo && segundo);
    // The 0.2 mm slack allows line boxes that touch.
    EXPECT_GT(ultimo->top, primeiro->bottom - 0.2) << "wrapped below the first line";
    EXPECT_GT(segundo->top, ultimo->bottom - 0.2) << "the next row starts below the wrapped name";
    // Every word of the name, in order, inside the name column of the first row.
    QStringList nameWords;
    for (const PdfWord &w : p) {
        // Keeps the words of the first row between the name column's edges, from its top to the
        // second row's top.
        if (w.top > primeiro->top - 0.5 && w.top < segundo->top - 0.5 && w.left > 14 && w.left < 69) {
            nameWords << w.text;
            EXPECT_LE(w.right, 14.6 + 54.2 + 0.5) << qPrintable(w.text) << " leaves the name column";
        }
    }
    EXPECT_EQ(nameWords.join(QLatin1Char(' ')), longo);
}

TEST_F(AnexoIRelatorioTest, WithoutAdvancesOneBlankPage)
{
    // With no rows, the page holds no words at all, not even the header.
    const auto pages = render(dados({}));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].empty()) << qPrintable(pageText(pages[0]));
}

TEST_F(AnexoIRelatorioTest, ManyRowsRunOverPagesWithTheHeaderOnEachAndTheSignaturesAfterTheLast)
{
    // 130 rows numbered 10001 to 10130, on days 1 + i % 28, which fill three pages.
    std::vector<TAnexoIAdiantamento> linhas;
    for (int i = 1; i <= 130; ++i)
        linhas.push_back(
            adiantamento(10000 + i, QStringLiteral("FORNECEDOR %1").arg(i), 100 * i, at(2026, 3, 1 + i % 28)));
    const auto pages = render(dados(linhas));
    ASSERT_EQ(pages.size(), 3u);

    int esperado = 10001;
    double ultimaLinha = 0;
    for (size_t n = 0; n < pages.size(); ++n) {
        const PdfPage &p = pages[n];
        expectAt(p, QStringLiteral("TRIBUNAL"), 33.1, 10.8);
        expectAt(p, QStringLiteral("Emp."), 4.0, 34.7);
        const PdfWord *pagina = find(p, QString::number(n + 1));
        ASSERT_NE(pagina, nullptr) << "page number " << n + 1;
        EXPECT_NEAR(pagina->right, 192.0, Tolerancia);

        // The commitment numbers continue from page to page in the query's order, top to bottom.
        double anterior = 0;
        for (const PdfWord &w : p) {
            // Only commitment numbers pass: text in the first column, five characters long and
            // starting with "10".
            if (w.left > 5 || !w.text.startsWith(QStringLiteral("10")) || w.text.size() != 5)
                continue;
            EXPECT_EQ(w.text, QString::number(esperado)) << "page " << n + 1;
            EXPECT_GT(w.top, anterior);
            // Text must end above the footer: 279.4 mm of page height, less two margins and the
            // footer band, plus 0.5 mm.
            EXPECT_LT(w.bottom, 279.4 - 2 * AnexoIRelatorio::Margem - AnexoIRelatorio::AlturaRodape + 0.5);
            anterior = w.top;
            ++esperado;
        }
        // The three signature lines appear only on the last page.
        EXPECT_EQ(count(p, QString(34, QLatin1Char('_'))), n + 1 == pages.size() ? 3 : 0) << "page " << n + 1;
        if (n + 1 == pages.size())
            ultimaLinha = anterior;
    }
    // Each of the 130 numbers was seen once and in order.
    EXPECT_EQ(esperado, 10131);
    const PdfWord *linha = find(pages.back(), QString(34, QLatin1Char('_')));
    ASSERT_NE(linha, nullptr);
    EXPECT_GT(linha->top, ultimaLinha);
}

TEST_F(AnexoIRelatorioTest, SignaturesThatDoNotFitGoToANewPageWithItsHeader)
{
    // A full page of rows leaves no room for the 24.9 mm of the signatures.
    std::vector<TAnexoIAdiantamento> linhas;
    // 48 single-line rows fill the first page exactly.
    for (int i = 1; i <= 48; ++i)
        linhas.push_back(adiantamento(i, QStringLiteral("FORNECEDOR"), 100, at(2026, 3, 5)));
    const auto pages = render(dados(linhas));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(find(pages[0], QStringLiteral("00048")), nullptr);
    EXPECT_EQ(count(pages[0], QString(34, QLatin1Char('_'))), 0);
    EXPECT_EQ(find(pages[1], QStringLiteral("00001")), nullptr);
    expectAt(pages[1], QStringLiteral("TRIBUNAL"), 33.1, 10.8);
    expectAt(pages[1], QString(34, QLatin1Char('_')), 20.1, AnexoIRelatorio::AlturaCabecalho + 12.7);
}

TEST_F(AnexoIRelatorioTest, AFolderThatDoesNotExistIsAClearFailureAndLeavesNoFile)
{
    // The subfolder does not exist, so saving must throw Exception and leave no partial file.
    const QString pdf = dir.path() + QStringLiteral("/sem pasta/anexo.pdf");
    EXPECT_THROW(AnexoIRelatorio::salvarPdf(dados({}), pdf), Exception);
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
