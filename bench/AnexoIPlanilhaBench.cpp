// Annex I into a real headless Calc: the export as the program does it (column A read in one call, the old
// rows cleared in one call, all advance rows written in one call) against one call per cell (every cell
// of column A read until the first empty one, seven cells emptied per old row, seven written per advance).
//
//   bench_anexoi_planilha [--per-cell] [google benchmark options]
//
// Each measurement is the heaviest month the sheet takes: 1 999 old rows cleared and 1 999 advances
// written (rows 3 to 2001; row 2002 holds the signatures), then the two names. The per-cell way is slow
// and is measured only with --per-cell, which also prints the ratio.
#include "core/Money.h"
#include "office/CalcOffice.h"
#include "office/CalcSpreadsheetApp.h"
#include "office/UnoText.h"
#include "sisadi/AnexoIPlanilha.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace vediv;
using namespace vediv::sisadi;
using vediv::office::CalcOffice;

constexpr int Rows = AnexoIPlanilha::UltimaLinha - AnexoIPlanilha::PrimeiraLinha + 1; // 1 999

// One call to the office per cell, over the program's block-wise sheet.
class PerCellSheet : public ISpreadsheetSheet
{
public:
    explicit PerCellSheet(std::unique_ptr<ISpreadsheetSheet> sheet) : m_sheet(std::move(sheet)) { }

    std::vector<CellValue> readColumn(int column, int firstRow, int lastRow) override
    {
        std::vector<CellValue> values;
        for (int row = firstRow; row <= lastRow; ++row) {
            values.push_back(m_sheet->readColumn(column, row, row).front());
            const CellValue &v = values.back();
            if (!std::holds_alternative<double>(v) || std::get<double>(v) < 1)
                break; // the scan stops here; no further cell is asked for
        }
        return values;
    }
    void clear(int firstRow, int lastRow, int firstColumn, int lastColumn) override
    {
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column)
                m_sheet->writeCell(row, column, QString());
    }
    void writeBlock(int row, int column, const std::vector<CellRow> &rows) override
    {
        for (const CellRow &cells : rows) {
            for (std::size_t i = 0; i < cells.size(); ++i)
                m_sheet->writeCell(row, column + int(i), cells[i]);
            ++row;
        }
    }
    void writeCell(int row, int column, const CellValue &value) override { m_sheet->writeCell(row, column, value); }

private:
    std::unique_ptr<ISpreadsheetSheet> m_sheet;
};

// The benchmark's one open workbook, handed to every measured export and kept open between them.
class KeptWorkbook : public ISpreadsheetWorkbook
{
public:
    KeptWorkbook(ISpreadsheetWorkbook &workbook, bool perCell) : m_workbook(workbook), m_perCell(perCell) { }
    std::unique_ptr<ISpreadsheetSheet> sheet(const QString &name) override
    {
        std::unique_ptr<ISpreadsheetSheet> sheet = m_workbook.sheet(name);
        if (m_perCell)
            return std::make_unique<PerCellSheet>(std::move(sheet));
        return sheet;
    }
    bool readOnly() const override { return false; }
    void save() override { }
    void handOver(const QString &) override { }

private:
    ISpreadsheetWorkbook &m_workbook;
    bool m_perCell;
};

class KeptApp : public ISpreadsheetApp
{
public:
    KeptApp(ISpreadsheetWorkbook &workbook, bool perCell) : m_workbook(workbook), m_perCell(perCell) { }
    std::unique_ptr<ISpreadsheetWorkbook> open(const QString &) override
    {
        return std::make_unique<KeptWorkbook>(m_workbook, m_perCell);
    }

private:
    ISpreadsheetWorkbook &m_workbook;
    bool m_perCell;
};

CalcOffice *calcOffice = nullptr;
ISpreadsheetWorkbook *workbook = nullptr;
TAnexoIPlanilhaPedido pedido;
std::map<std::string, double> seconds;

void run(benchmark::State &state, bool perCell)
{
    KeptApp app(*workbook, perCell);
    for (auto _ : state)
        AnexoIPlanilha::exportar(app, pedido);
    state.counters["advances"] = Rows;
}

void BM_Batched(benchmark::State &state)
{
    run(state, false);
}
void BM_PerCell(benchmark::State &state)
{
    run(state, true);
}

class Recorder : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration)
                seconds[r.run_name.function_name] = r.GetAdjustedRealTime() / 1e3; // in milliseconds
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bool perCell = false;
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--per-cell") == 0)
            perCell = true;
        else
            rest.push_back(argv[i]);
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());

    CalcOffice::Options options;
    options.startSeconds = 120;
    std::unique_ptr<CalcOffice> calc = CalcOffice::start(options);
    calcOffice = calc.get();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("adiantamentos.ods"));
    {
        // The court's sheet, empty, made by the office itself.
        const css::uno::Reference<css::frame::XComponentLoader> loader(calcOffice->desktop(),
                                                                       css::uno::UNO_QUERY_THROW);
        css::uno::Sequence<css::beans::PropertyValue> hidden(1);
        hidden.getArray()[0].Name = rtl::OUString("Hidden");
        hidden.getArray()[0].Value <<= true;
        const css::uno::Reference<css::sheet::XSpreadsheetDocument> document(
            loader->loadComponentFromURL(rtl::OUString("private:factory/scalc"), rtl::OUString("_blank"), 0, hidden),
            css::uno::UNO_QUERY_THROW);
        const css::uno::Reference<css::container::XNamed> sheet(
            css::uno::Reference<css::container::XIndexAccess>(document->getSheets(), css::uno::UNO_QUERY_THROW)
                ->getByIndex(0),
            css::uno::UNO_QUERY_THROW);
        sheet->setName(rtl::OUString("ADIANTAMENTOS"));
        css::uno::Reference<css::frame::XStorable>(document, css::uno::UNO_QUERY_THROW)
            ->storeAsURL(office::fileUrl(path), {});
        css::uno::Reference<css::util::XCloseable>(document, css::uno::UNO_QUERY_THROW)->close(true);
    }
    office::CalcSpreadsheetApp calcApp(*calcOffice);
    std::unique_ptr<ISpreadsheetWorkbook> opened = calcApp.open(path);
    workbook = opened.get();

    for (int i = 0; i < Rows; ++i) {
        TAnexoIAdiantamento a;
        a.Nempg = 10000 + i;
        a.Nome = QStringLiteral("FORNECEDOR %1 COMERCIO E SERVICOS LTDA.").arg(i);
        a.Insmf = QStringLiteral("12.345.678/0001-%1").arg(i % 100, 2, 10, QLatin1Char('0'));
        a.Inest = QStringLiteral("123.456.789.%1").arg(i % 1000, 3, 10, QLatin1Char('0'));
        a.Catec = QStringLiteral("3.3.90.30");
        a.Vadem = Money::fromRaw(1234567 + i * 101);
        a.DtPag = QDateTime(QDate(2026, 3, 1 + i % 28), QTime(0, 0));
        if (i % 3)
            a.Ate = QDateTime(QDate(2026, 4, 1 + i % 28), QTime(0, 0));
        pedido.Adiantamentos.push_back(a);
    }
    pedido.Caminho = path;
    pedido.Limpar = true;
    pedido.NomeContador = QStringLiteral("Maria Contadora");
    pedido.NomePrefeito = QStringLiteral("José Prefeito");
    KeptApp fill(*workbook, false);
    AnexoIPlanilha::exportar(fill, pedido); // the sheet starts full: every measurement clears 1 999 rows

    benchmark::RegisterBenchmark("AnexoI/batched", BM_Batched)->Unit(benchmark::kMillisecond)->MinTime(1.0);
    if (perCell)
        benchmark::RegisterBenchmark("AnexoI/per_cell", BM_PerCell)->Unit(benchmark::kMillisecond)->Iterations(2);
    Recorder reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    if (perCell && seconds.count("AnexoI/batched") && seconds.count("AnexoI/per_cell"))
        std::printf("\nper cell / batched: %.1f times (%.3f s against %.3f s)\n",
                    seconds["AnexoI/per_cell"] / seconds["AnexoI/batched"], seconds["AnexoI/per_cell"],
                    seconds["AnexoI/batched"]);
    opened.reset();
    calc.reset();
    benchmark::Shutdown();
    return 0;
}
