// Fetching every row of a wide 100 000-row query through our Firebird layer, against isql running
// the same query on the same database file, measured in one run and printed as a ratio.
//
//   bench_firebird_fetch [--payments=N] [google benchmark options]
#include "DemoGenerator.h"
#include "core/Date.h"
#include "core/Money.h"
#include "db/firebird/Database.h"
#include "db/firebird/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ReadEveryField.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using vediv::firebird::Database;
using vediv::firebird::Query;

const QString WideQuery = QStringLiteral(
    "SELECT FIRST 100000 P.PKEMP, P.NEMPG, P.NUMSUB, P.VAPAG, P.DTPAG, D.DATAE, D.VENCI, D.VADEM, D.CATEC, D.LICIT,"
    " D.NUMLIC, D.PROC, D.DOCUM, D.VINGRUPO, D.VINCODIGO, F.NOME, F.INSMF, F.INEST"
    " FROM VIEWVAPAG P JOIN DESPES D ON D.PKEMP = P.PKEMP LEFT JOIN DESFOR F ON F.CODIF = D.CODIF"
    " ORDER BY P.DTPAG, P.NEMPG, P.NUMSUB");

QString databasePath;
int rowsSeen = 0;

vediv::firebird::ConnectionParams params()
{
    vediv::firebird::ConnectionParams p;
    p.database = databasePath;
    p.userName = QStringLiteral("QALOADM8");
    return p;
}

// Opening fetches every row; each field is then read as the services read it.
void BM_LayerFetchAndRead(benchmark::State &state)
{
    Database db(params());
    db.attach();
    Query q(db, WideQuery);
    for (auto _ : state) {
        q.open();
        std::int64_t checksum = 0;
        for (q.first(); !q.eof(); q.next())
            checksum += vediv::bench::readEveryField(q);
        rowsSeen = q.recordCount();
        benchmark::DoNotOptimize(checksum);
        q.close();
    }
    state.counters["rows"] = rowsSeen;
}

// Opening alone: the fetch of every row into memory.
void BM_LayerFetchOnly(benchmark::State &state)
{
    Database db(params());
    db.attach();
    Query q(db, WideQuery);
    for (auto _ : state) {
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
        q.close();
    }
}

// isql, embedded on the same file, printing every row to /dev/null.
void BM_Isql(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString script = QDir(folder.path()).filePath(QStringLiteral("query.sql"));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the isql script");
        return;
    }
    file.write(WideQuery.toUtf8() + ";\n");
    file.close();
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty()) {
        state.SkipWithError("isql-fb not found (package firebird3.0-utils)");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(isql,
                      {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("WIN1252"), QStringLiteral("-user"),
                       QStringLiteral("QALOADM8"), QStringLiteral("-i"), script, databasePath});
        if (!process.waitForFinished(600000) || process.exitCode() != 0) {
            state.SkipWithError("isql failed");
            return;
        }
    }
}

// Keeps every run's wall time so that the ratio can be printed after the table.
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                seconds[run.benchmark_name()] = run.GetAdjustedRealTime() / 1000.0; // reported in ms
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

} // namespace

BENCHMARK(BM_LayerFetchOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LayerFetchAndRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Isql)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int payments = 100000;
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--payments=", 0) == 0)
            payments = std::stoi(arg.substr(11));
        else
            rest.push_back(argv[i]);
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());

    QTemporaryDir folder;
    vediv::demo::DemoGenerator::Options options;
    options.folder = folder.path();
    options.payments = payments;
    std::printf("Generating the demo installation (%d payments)...\n", payments);
    const vediv::demo::DemoGenerator::Summary summary = vediv::demo::DemoGenerator::generate(options);
    databasePath = summary.yearlyDatabase;

    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto layer = reporter.seconds.find("BM_LayerFetchAndRead/iterations:3/real_time");
    const auto fetch = reporter.seconds.find("BM_LayerFetchOnly/iterations:3/real_time");
    const auto isql = reporter.seconds.find("BM_Isql/iterations:3/real_time");
    if (layer != reporter.seconds.end() && isql != reporter.seconds.end() && isql->second > 0) {
        std::printf("\n%d rows, %zu columns\n", rowsSeen, size_t(18));
        std::printf("layer fetch + read every field : %8.3f s\n", layer->second);
        if (fetch != reporter.seconds.end())
            std::printf("layer fetch only               : %8.3f s\n", fetch->second);
        std::printf("isql-fb to /dev/null           : %8.3f s\n", isql->second);
        std::printf("ratio layer / isql             : %8.2f\n", layer->second / isql->second);
    }
    return 0;
}
