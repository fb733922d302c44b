#include "CalcTestSupport.h"

#include "core/Cancellation.h"
#include "office/AnexoIPlanilhaExporter.h"
#include "office/CalcSpreadsheetApp.h"
#include "sisadi/AnexoIPlanilha.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace calctest;
using namespace vediv;
using namespace vediv::sisadi;

namespace {

QString t(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Rows 1 and 2 of the court's sheet are its headings; data start at row 3.
std::vector<CellRow> headings()
{
    return {CellRow{t(u"ANEXO TC-01")},
            CellRow{t(u"Emp."), t(u"Nome"), t(u"R.G."), t(u"C.I.C."), t(u"CEco"), t(u"Valor"), t(u"Periodo")}};
}

// An earlier month's row, with a note in column H that no export may touch.
CellRow oldRow(int empenho)
{
    return CellRow{double(empenho), t(u"Antigo"), t(u"RG"), t(u"CIC"), t(u"CE"), 1.5, t(u"01/02/2026 a 01/02/2026"),
                   t(u"nota")};
}

TAnexoIAdiantamento advance(int empenho, const char16_t *nome, QDateTime ate = {})
{
    TAnexoIAdiantamento a;
    a.Nempg = empenho;
    a.Nome = t(nome);
    a.Inest = t(u"012345");
    a.Insmf = t(u"00.123.456/0001-91");
    a.Catec = t(u"3.3.90.30");
    a.Vadem = Money::fromRaw(12345600); // 1 234,56
    a.DtPag = QDateTime(QDate(2026, 3, 5), QTime(0, 0));
    a.Ate = ate;
    return a;
}

CellRow emptyRow()
{
    return CellRow(8, CellValue(QString()));
}

CellRow written(int empenho, const char16_t *nome, const char16_t *periodo)
{
    return CellRow{double(empenho), t(nome), t(u"012345"), t(u"00.123.456/0001-91"),
                   t(u"3.3.90.30"), 1234.56, t(periodo),   QString()};
}

// The same row over an old one, whose note in column H stays.
CellRow overNote(CellRow row)
{
    row[7] = t(u"nota");
    return row;
}

class AnexoIPlanilhaCalcTest : public ::testing::Test
{
protected:
    QString workbook(const char *name, const std::vector<CellRow> &rows,
                     const QString &sheetName = QStringLiteral("ADIANTAMENTOS"))
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        makeWorkbook(path, sheetName, rows);
        return path;
    }

    // Rows 3 to 10 numbered 101 to 108, as an earlier month left them, with a gap and a stray row at 12.
    std::vector<CellRow> filledThreeToTen()
    {
        std::vector<CellRow> rows = headings();
        for (int e = 101; e <= 108; ++e)
            rows.push_back(oldRow(e));
        rows.push_back(CellRow{});
        rows.push_back(oldRow(999));
        return rows;
    }

    TAnexoIPlanilhaPedido pedido(const QString &path, bool limpar, std::vector<TAnexoIAdiantamento> advances)
    {
        TAnexoIPlanilhaPedido p;
        p.Caminho = path;
        p.Limpar = limpar;
        p.Adiantamentos = std::move(advances);
        p.NomeContador = t(u"Maria Contadora");
        p.NomePrefeito = t(u"José Prefeito");
        p.Salvar = true;
        return p;
    }

    void exportar(const TAnexoIPlanilhaPedido &p)
    {
        vediv::office::CalcSpreadsheetApp calc(calctest::office());
        AnexoIPlanilha::exportar(calc, p);
    }

    QString refusal(const TAnexoIPlanilhaPedido &p)
    {
        try {
            exportar(p);
        } catch (const Exception &e) {
            return e.message();
        }
        ADD_FAILURE() << "the export was not refused";
        return {};
    }

    QTemporaryDir dir;
};

class EachFormat : public AnexoIPlanilhaCalcTest, public ::testing::WithParamInterface<const char *>
{ };

TEST_P(EachFormat, AppendsAfterTheListedRowsAndSavesInPlace)
{
    const QString path = workbook(GetParam(), filledThreeToTen());
    exportar(pedido(path, false, {advance(7, u"EMPRESA LTDA."), advance(8, u"COMERCIAL S.A.")}));

    const std::vector<CellRow> rows = readFile(path);
    for (int r = 3; r <= 10; ++r)
        EXPECT_EQ(rows[std::size_t(r - 1)], oldRow(100 + r - 2)) << "row " << r;
    EXPECT_EQ(rows[10], written(7, u"Empresa Ltda.", u"05/03/2026 a 05/03/2026"));
    EXPECT_EQ(rows[11], overNote(written(8, u"Comercial S. A.", u"05/03/2026 a 05/03/2026"))) << "over the stray row";
    EXPECT_EQ(rows[2000], emptyRow()); // row 2001
    EXPECT_EQ(rows[2001][1], CellValue(t(u"Maria Contadora")));
    EXPECT_EQ(rows[2001][4], CellValue(t(u"José Prefeito")));
}

INSTANTIATE_TEST_SUITE_P(Formats, EachFormat, ::testing::Values("p.xls", "p.xlsx", "p.ods"),
                         [](const auto &info) { return std::string(info.param).substr(2); });

TEST_F(AnexoIPlanilhaCalcTest, ClearingWithFewerAdvancesLeavesNoOldRowUpToTheFirstEmptyCell)
{
    const QString path = workbook("limpar.xls", filledThreeToTen());
    exportar(pedido(path, true, {advance(7, u"ÁGUA E ESGOTO", QDateTime(QDate(2026, 4, 30), QTime(10, 5, 0)))}));

    const std::vector<CellRow> rows = readFile(path);
    EXPECT_EQ(rows[2], overNote(written(7, u"Água E Esgoto", u"05/03/2026 a 30/04/2026 10:05:00")));
    for (int r = 4; r <= 10; ++r) {
        CellRow cleared = emptyRow();
        cleared[7] = t(u"nota"); // column H is not the export's
        EXPECT_EQ(rows[std::size_t(r - 1)], cleared) << "row " << r;
    }
    EXPECT_EQ(rows[11], oldRow(999)) << "a row after the gap is neither scanned nor cleared";
}

TEST_F(AnexoIPlanilhaCalcTest, APathWithBlanksAndAccents)
{
    const QString path = dir.filePath(t(u"Planilha de Adiantamentos Março #1.xls"));
    makeWorkbook(path, QStringLiteral("ADIANTAMENTOS"), headings());
    exportar(pedido(path, true, {advance(7, u"EMPRESA")}));
    EXPECT_EQ(readFile(path)[2], written(7, u"Empresa", u"05/03/2026 a 05/03/2026"));
}

TEST_F(AnexoIPlanilhaCalcTest, AGapInColumnAEndsTheScan)
{
    std::vector<CellRow> rows = headings();
    rows.push_back(oldRow(101)); // row 3
    rows.push_back(oldRow(102)); // row 4
    rows.push_back(CellRow{});   // row 5: the gap
    rows.push_back(oldRow(103)); // row 6
    const QString path = workbook("lacuna.ods", rows);
    exportar(pedido(path, false, {advance(7, u"EMPRESA")}));

    const std::vector<CellRow> back = readFile(path);
    EXPECT_EQ(back[4], written(7, u"Empresa", u"05/03/2026 a 05/03/2026"));
    EXPECT_EQ(back[5], oldRow(103));
}

TEST_F(AnexoIPlanilhaCalcTest, AMonthWithoutAdvancesClearsAndWritesTheNames)
{
    const QString path = workbook("vazio.xlsx", filledThreeToTen());
    exportar(pedido(path, true, {}));

    const std::vector<CellRow> rows = readFile(path);
    EXPECT_EQ(std::get<QString>(rows[2][0]), QString());
    EXPECT_EQ(rows[2001][1], CellValue(t(u"Maria Contadora")));
    EXPECT_EQ(rows[2001][4], CellValue(t(u"José Prefeito")));
}

TEST_F(AnexoIPlanilhaCalcTest, TextsStayTexts)
{
    const QString path = workbook("textos.ods", headings());
    TAnexoIAdiantamento a = advance(7, u"=1+1");
    a.Inest = t(u"=SOMA(A1:A2)");
    a.Catec = t(u"0033");
    exportar(pedido(path, true, {a}));

    const std::vector<CellRow> rows = readFile(path);
    EXPECT_EQ(rows[2][1], CellValue(t(u"=1+1")));
    EXPECT_EQ(rows[2][2], CellValue(t(u"=SOMA(A1:A2)")));
    EXPECT_EQ(rows[2][4], CellValue(t(u"0033")));
}

TEST_F(AnexoIPlanilhaCalcTest, HandedOverWorkbookStaysOpenFilledAndUnsaved)
{
    const QString path = workbook("entregue.xls", filledThreeToTen());
    const QByteArray before = fileBytes(path);
    TAnexoIPlanilhaPedido p = pedido(path, false, {advance(7, u"EMPRESA")});
    p.Salvar = false;
    exportar(p);

    EXPECT_EQ(fileBytes(path), before);
    const auto document = openDocument(path);
    ASSERT_TRUE(document.is());
    const std::vector<CellRow> rows = readSheet(document, QStringLiteral("ADIANTAMENTOS"), 2002);
    close(document);
    EXPECT_EQ(rows[10], written(7, u"Empresa", u"05/03/2026 a 05/03/2026"));
    EXPECT_EQ(rows[2001][1], CellValue(t(u"Maria Contadora")));
}

// "Cancelar" while the rows go in: neither saved nor handed over; the workbook is closed as it was.
TEST_F(AnexoIPlanilhaCalcTest, AStopWhileTheRowsGoInLeavesTheWorkbookAsItWas)
{
    for (const bool salvar : {true, false}) {
        SCOPED_TRACE(salvar ? "saved" : "handed over");
        const QString path = workbook(salvar ? "parada.xls" : "parada-entregue.xls", filledThreeToTen());
        const QByteArray before = fileBytes(path);
        TAnexoIPlanilhaPedido p = pedido(path, false, {advance(7, u"EMPRESA")});
        p.Salvar = salvar;
        vediv::Cancellation::request(0);
        bool stopped = false;
        try {
            exportar(p);
        } catch (const vediv::OperationCancelled &) {
            stopped = true;
        }
        vediv::Cancellation::reset();
        EXPECT_TRUE(stopped);
        EXPECT_EQ(fileBytes(path), before);
        EXPECT_FALSE(openDocument(path).is()) << "the stopped workbook is left open";
    }
}

TEST_F(AnexoIPlanilhaCalcTest, RowsReachingTheSignaturesRowAreRefusedWithNothingWritten)
{
    std::vector<CellRow> rows = headings();
    for (int e = 1; e <= 1000; ++e) // rows 3 to 1002
        rows.push_back(CellRow{double(e)});
    const QString path = workbook("limite.xlsx", rows);
    const QByteArray before = fileBytes(path);

    std::vector<TAnexoIAdiantamento> advances(1000, advance(7, u"EMPRESA"));
    const QString message = refusal(pedido(path, false, advances));
    EXPECT_TRUE(message.contains(t(u"O mês tem 1000 adiantamentos"))) << message.toStdString();
    EXPECT_TRUE(message.contains(t(u"só tem lugar para 999 a partir da linha 1003"))) << message.toStdString();
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_FALSE(openDocument(path).is()) << "the refused workbook is closed unsaved";
}

TEST_F(AnexoIPlanilhaCalcTest, TextInColumnAIsRefusedWithNothingWritten)
{
    std::vector<CellRow> rows = headings();
    rows.push_back(oldRow(101));
    rows.push_back(oldRow(102));
    rows.push_back(CellRow{t(u"TOTAL")}); // row 5
    const QString path = workbook("texto.xls", rows);
    const QByteArray before = fileBytes(path);

    const QString message = refusal(pedido(path, true, {advance(7, u"EMPRESA")}));
    EXPECT_TRUE(message.startsWith(t(u"A célula A5 da planilha \"ADIANTAMENTOS\" do arquivo \"") + path))
        << message.toStdString();
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(readFile(path)[2], oldRow(101)) << "not cleared";
}

TEST_F(AnexoIPlanilhaCalcTest, MissingSheetIsRefused)
{
    const QString path = workbook("outra.ods", headings(), QStringLiteral("Plan1"));
    EXPECT_EQ(refusal(pedido(path, true, {})),
              t(u"O arquivo \"") + path
                  + t(u"\" não tem a planilha \"ADIANTAMENTOS\".\rEscolha a planilha de "
                      u"adiantamentos do TCE-SP nos parâmetros; nada foi gravado."));
}

TEST_F(AnexoIPlanilhaCalcTest, AFileThatIsNoWorkbookIsRefused)
{
    const QString missing = dir.filePath(QStringLiteral("nao-existe.xls"));
    EXPECT_TRUE(refusal(pedido(missing, true, {})).startsWith(t(u"Não foi possível abrir o arquivo \"") + missing));
}

// LibreOffice's lock file of the workbook, as another user's office leaves it while the workbook is open
// there (the clerk's Calc on another desktop, a colleague's over the network share).
void lockAsAnotherUser(const QString &path)
{
    const QFileInfo info(path);
    QFile lock(info.dir().filePath(QStringLiteral(".~lock.") + info.fileName() + QLatin1Char('#')));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("Outra Pessoa,outro-computador,outra,13.12.2026 09:00,file:///home/outra/.config/libreoffice/4;");
}

// What the export checks is the office's own word: the workbook opened read-only. The office opens it so
// when another office holds it (its lock file) and when it was saved to open read-only; both hold for a
// user (root on CI) who may write any file. Either way the export is refused before anything is written,
// and the workbook is closed.
TEST_F(AnexoIPlanilhaCalcTest, ReadOnlyFileIsRefusedBeforeWriting)
{
    const QString locked = workbook("somente-leitura.ods", headings());
    lockAsAnotherUser(locked);
    const QString savedReadOnly = dir.filePath(QStringLiteral("abrir-somente-leitura.ods"));
    makeWorkbook(savedReadOnly, QStringLiteral("ADIANTAMENTOS"), headings(), Opens::ReadOnly);

    for (const QString &path : {locked, savedReadOnly}) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray before = fileBytes(path);
        EXPECT_EQ(refusal(pedido(path, true, {advance(7, u"EMPRESA")})),
                  t(u"O arquivo \"") + path
                      + t(u"\" não pode ser gravado: está aberto em outro programa ou é somente leitura.\rFeche-o e "
                          u"exporte de novo; nada foi gravado."));
        EXPECT_EQ(fileBytes(path), before);
        EXPECT_FALSE(openDocument(path).is()) << "the refused workbook was left open";
    }
}

// The clerk has the workbook open in the office the program talks to (the clerk's own Calc, on the
// desktop). Handed over, the export fills that document; saving in place would store the clerk's
// unsaved work with it, so it is refused. Either way the clerk's document stays open.
TEST_F(AnexoIPlanilhaCalcTest, AWorkbookTheClerkHasOpenIsFilledWhenHandedOverAndNeverClosed)
{
    const QString path = workbook("aberta.ods", filledThreeToTen());
    const QByteArray before = fileBytes(path);
    const auto clerks = load(vediv::office::fileUrl(path));

    EXPECT_EQ(refusal(pedido(path, true, {advance(7, u"EMPRESA")})),
              t(u"O arquivo \"") + path
                  + t(u"\" não pode ser gravado: está aberto em outro programa ou é somente leitura.\rFeche-o e "
                      u"exporte de novo; nada foi gravado."));
    EXPECT_EQ(fileBytes(path), before);
    ASSERT_TRUE(openDocument(path).is()) << "the export closed the clerk's workbook";
    EXPECT_EQ(readSheet(clerks, QStringLiteral("ADIANTAMENTOS"), 11)[10], emptyRow());

    TAnexoIPlanilhaPedido handOver = pedido(path, false, {advance(7, u"EMPRESA")});
    handOver.Salvar = false;
    exportar(handOver);
    EXPECT_EQ(fileBytes(path), before);
    ASSERT_TRUE(openDocument(path).is()) << "the export closed the clerk's workbook";
    EXPECT_EQ(readSheet(clerks, QStringLiteral("ADIANTAMENTOS"), 11)[10],
              written(7, u"Empresa", u"05/03/2026 a 05/03/2026"));
    close(clerks);
}

// The exporter the window and the batch tool use, with an office of its own.
TEST_F(AnexoIPlanilhaCalcTest, ExporterStartsItsOwnHeadlessOffice)
{
    const QString path = workbook("exportador.xlsx", headings());
    vediv::office::makeAnexoIPlanilhaExporter(false)(pedido(path, true, {advance(7, u"EMPRESA")}));
    EXPECT_EQ(readFile(path)[2], written(7, u"Empresa", u"05/03/2026 a 05/03/2026"));
}

} // namespace
