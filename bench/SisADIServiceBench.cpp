// A whole SisADI run (advances query, both passes over the rows, the file written) against the bare
// fetch of the same advances query, on a demo year of about 50 000 advances, printed as a ratio.
//
//   bench_sisadi_service [--advances=N | --database=FILE] [google benchmark options]
//
// --database measures an existing yearly database of 2026, as it is, instead of generating one.
// A generated year gets an index on DESPESAD (PKEMP) before it is measured (see main).
//
// The demo generator is driven by its number of payments; a small pilot year gives the share of
// advances among them, and the measured year is sized from it.
#include "DemoGenerator.h"
#include "core/Date.h"
#include "db/firebird/Database.h"
#include "db/firebird/Query.h"
#include "sisadi/AdvancesPeriod.h"
#include "sisadi/SQLAdiantamentos.h"
#include "sisadi/SisADIService.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using vediv::Date;
using vediv::firebird::Database;
using vediv::firebird::Query;
using namespace vediv::sisadi;

constexpr int Year = 2026;

QString databasePath;
QString outputFolder;
int rowsSeen = 0;

vediv::firebird::ConnectionParams params()
{
    vediv::firebird::ConnectionParams p;
    p.database = databasePath;
    p.userName = QStringLiteral("QALOADM8");
    return p;
}

TSisADIParametros yearParams()
{
    TSisADIParametros p = TSisADIParametros::CriarPadrao();
    p.Exercicio = Year;
    p.DataInicial = Date::fromYmd(Year, 1, 1);
    p.DataFinal = Date::fromYmd(Year, 12, 31);
    p.OrgaoCodigo = QStringLiteral("Prefeitura Municipal de Demonstração");
    p.Elaborador = QStringLiteral("Elaborador");
    p.Responsavel = QStringLiteral("Responsável");
    p.CaminhoArquivo = QDir(outputFolder).filePath(QStringLiteral("SisAdi_QALO.txt"));
    return p;
}

// The advances query alone: every row fetched into memory, nothing read from them.
void BM_BareFetch(benchmark::State &state)
{
    Database db(params());
    db.attach();
    for (auto _ : state) {
        Query q(db, SQLAdiantamentos());
        bindAdvancesPeriod(q, Date::fromYmd(Year, 1, 1), Date::fromYmd(Year, 12, 31));
        q.open();
        const int count = q.recordCount();
        benchmark::DoNotOptimize(count);
        rowsSeen = count;
    }
    state.counters["rows"] = rowsSeen;
}

// What "&Gerar Arquivos" does with the service: Processar with a progress callback, then the file.
void BM_WholeRun(benchmark::State &state)
{
    Database db(params());
    db.attach();
    const TSisADIParametros p = yearParams();
    int lines = 0;
    for (auto _ : state) {
        TSisADIService service(&db);
        int lastPosition = 0;
        const auto result = service.Processar(p, [&](int position, int, const QString &) { lastPosition = position; });
        if (!result->Sucesso) {
            const std::string message = result->MensagemErro.toStdString();
            state.SkipWithError(message.c_str());
            return;
        }
        service.SalvarArquivo(result->LinhasArquivo(), p.CaminhoArquivo);
        lines = int(result->LinhasArquivo().size());
        benchmark::DoNotOptimize(lastPosition);
    }
    state.counters["lines"] = lines;
}

// Keeps every run's wall time so that the ratio can be printed after the table.
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, so that a saved report stays plain text.
    RecordingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) { }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
                // Both reported in ms.
                seconds[run.benchmark_name()] = run.GetAdjustedRealTime() / 1000.0;
                cpuSeconds[run.benchmark_name()] = run.GetAdjustedCPUTime() / 1000.0;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
    // The measuring thread's processor time (the embedded engine serves its requests on it):
    // steadier than the wall time on a machine shared with other work.
    std::map<std::string, double> cpuSeconds;
};

vediv::demo::DemoGenerator::Summary generate(const QString &folder, int payments)
{
    vediv::demo::DemoGenerator::Options options;
    options.folder = folder;
    options.year = Year;
    options.payments = payments;
    options.replace = true;
    return vediv::demo::DemoGenerator::generate(options);
}

} // namespace

BENCHMARK(BM_BareFetch)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int advances = 50000;
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--advances=", 0) == 0)
            advances = std::stoi(arg.substr(11));
        else if (arg.rfind("--database=", 0) == 0)
            databasePath = QString::fromLocal8Bit(arg.substr(11));
        else
            rest.push_back(argv[i]);
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());

    QTemporaryDir folder;
    QTemporaryDir output;
    if (!folder.isValid() || !output.isValid()) {
        std::fprintf(stderr, "cannot create the temporary folders\n");
        return 1;
    }
    outputFolder = output.path();

    if (databasePath.isEmpty()) {
        constexpr int PilotPayments = 20000;
        const auto pilot = generate(folder.path(), PilotPayments);
        const double share = pilot.advances > 0 ? double(pilot.advances) / PilotPayments : 0.05;
        const int payments = int(std::ceil(advances / share));
        std::printf("Generating the demo year %d (%d payments, for about %d advances)...\n", Year, payments, advances);
        QElapsedTimer timer;
        timer.start();
        const auto summary = generate(folder.path(), payments);
        std::printf("%d advances among %d payments (%.1f s)\n", summary.advances, summary.payments,
                    double(timer.elapsed()) / 1000.0);
        databasePath = summary.yearlyDatabase;
    }

    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const std::string fetchName = "BM_BareFetch/iterations:3/real_time";
    const std::string wholeName = "BM_WholeRun/iterations:3/real_time";
    if (reporter.seconds.count(fetchName) && reporter.seconds.count(wholeName) && reporter.seconds[fetchName] > 0
        && reporter.cpuSeconds[fetchName] > 0) {
        const double fetch = reporter.seconds[fetchName];
        const double whole = reporter.seconds[wholeName];
        const double fetchCpu = reporter.cpuSeconds[fetchName];
        const double wholeCpu = reporter.cpuSeconds[wholeName];
        std::printf("\n%d rows of the advances query          wall time    processor time\n", rowsSeen);
        std::printf("bare fetch of the query            : %8.3f s    %8.3f s\n", fetch, fetchCpu);
        std::printf("whole run (Processar + file)       : %8.3f s    %8.3f s\n", whole, wholeCpu);
        std::printf("ratio whole run / bare fetch       : %8.2f      %8.2f\n", whole / fetch, wholeCpu / fetchCpu);
    }
    return 0;
}
