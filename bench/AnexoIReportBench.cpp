// The Annex I report painted to PDF for a month of many advances (2 000 by default): the whole file
// as the batch tool and the preview's "Salvar PDF" write it, and the painting alone into memory.
//
//   bench_anexo1_report [--advances=N] [google benchmark options]
#include "report/AnexoIRelatorio.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

using vediv::Money;
using vediv::report::AnexoIRelatorio;
using vediv::sisadi::TAnexoIAdiantamento;
using vediv::sisadi::TAnexoIRelatorioDados;

int advances = 2000;

TAnexoIRelatorioDados month()
{
    TAnexoIRelatorioDados d;
    d.Mes = 3;
    d.Ano = 2026;
    d.Entidade.Clnt1 = QStringLiteral("PREFEITURA MUNICIPAL DE SANTA ROSA DO VITERBO");
    d.Entidade.Pren = QStringLiteral("MARIA APARECIDA DOS SANTOS");
    d.Entidade.Pre = QStringLiteral("Prefeita Municipal");
    d.Entidade.Tesn = QStringLiteral("ANA LÚCIA FERREIRA");
    d.Entidade.Tes = QStringLiteral("Tesoureira");
    d.Entidade.Conn = QStringLiteral("JOSÉ CARLOS PEREIRA");
    d.Entidade.Con = QStringLiteral("Contador CRC 1SP123456/O-7");
    for (int i = 0; i < advances; ++i) {
        TAnexoIAdiantamento a;
        a.Nempg = 1000 + i;
        // One name in ten takes two lines, as long company names do.
        a.Nome = i % 10 == 0 ? QStringLiteral("COMPANHIA DE ABASTECIMENTO E SANEAMENTO BASICO DO ESTADO %1").arg(i)
                             : QStringLiteral("FORNECEDOR DE MATERIAIS %1 LTDA").arg(i);
        a.Insmf = QStringLiteral("12.345.678/0001-%1").arg(i % 100, 2, 10, QLatin1Char('0'));
        a.Inest = QStringLiteral("123.456.789.110");
        a.Catec = QStringLiteral("3.3.90.30.01");
        a.Vadem = Money::fromRaw(qint64(i) * 123457 + 10000);
        a.DtPag = QDateTime(QDate(2026, 3, 1 + i % 31), QTime(0, 0));
        if (i % 3 != 0)
            a.Ate = QDateTime(QDate(2026, 4, 1 + i % 30), QTime(0, 0));
        d.Adiantamentos.push_back(a);
    }
    return d;
}

void BM_PdfFile(benchmark::State &state)
{
    const TAnexoIRelatorioDados d = month();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("anexo1.pdf"));
    for (auto _ : state)
        AnexoIRelatorio::salvarPdf(d, path);
    state.counters["advances"] = double(d.Adiantamentos.size());
    state.counters["bytes"] = double(QFileInfo(path).size());
}

void BM_PaintInMemory(benchmark::State &state)
{
    const TAnexoIRelatorioDados d = month();
    int pages = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(AnexoIRelatorio::layoutDaPagina());
        pages = AnexoIRelatorio(d).desenhar(pdf);
    }
    state.counters["pages"] = pages;
}

BENCHMARK(BM_PdfFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PaintInMemory)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--advances=", 11) == 0)
            advances = std::stoi(argv[i] + 11);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
