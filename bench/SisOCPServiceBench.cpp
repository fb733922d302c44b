// A whole SisOCP run (extraction query, items, installments and invoices, classification, lines,
// file written) against the bare fetch of the extraction query with the same parameters, on demo
// years of 10 000 and 100 000 payments of which a third pay sub-commitments. Printed: both times
// side by side, their ratio, the time spent on the auxiliary look-ups alone, the time per payment at
// each size, the time to free a run's result afterwards, and the memory peak around the largest
// size's fetch and whole run.
//
//   bench_sisocp_service [--sizes=10000,100000] [--sub-percent=33] [google benchmark options]
//
// Each measurement is preceded by one run that is not measured, with the databases kept open by
// the benchmark, as a window keeps its connection. On a busy machine --benchmark_repetitions=3
// steadies the times: the medians are then used (the memory figures are those of the last
// repetition, after the earlier ones have grown the heap).
//
// The period is the whole year, so that every payment of the database is a candidate; the other
// parameters are the defaults the command starts from (threshold, entity filter, due-date order).
#include "DemoGenerator.h"
#include "core/Date.h"
#include "core/DateTime.h"
#include "db/firebird/Database.h"
#include "db/firebird/Query.h"
#include "sisocp/MontarSQLSisOCP.h"
#include "sisocp/SisOCPAuxiliaryQueries.h"
#include "sisocp/SisOCPItem.h"
#include "sisocp/SisOCPParametros.h"
#include "sisocp/SisOCPService.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

#include "ReadEveryField.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using vediv::Date;
using vediv::DateTime;
using vediv::firebird::Database;
using vediv::firebird::Query;
using namespace vediv::sisocp;

constexpr int Year = 2026;

struct MeasuredYear
{
    int payments = 0;
    int subPayments = 0;
    // Twenty at 10 000 payments, fewer for larger years, never fewer than three.
    int iterations = 3;
    QString database;
    int rows = 0;
    int subRows = 0; // rows of sub-commitments, the ones that need the auxiliary queries
    int lines = 0;
    double freeingSeconds = 0; // median time to free a whole run's result
    // Bare fetch and whole run timed in turn, pair after pair, so that both meet the same machine:
    // the ratio of each pair, in seconds of wall time.
    std::vector<double> pairRatios;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::vector<MeasuredYear> years;
QString outputFolder;

// Memory figures around the largest size's measurements, in KiB.
long rssBeforeLargestFetch = 0;
long peakDuringLargestFetch = 0;
long rssBeforeLargest = 0;
long peakDuringLargest = 0;
bool peakWasReset = false;

vediv::firebird::ConnectionParams params(const QString &database)
{
    vediv::firebird::ConnectionParams p;
    p.database = database;
    p.userName = QStringLiteral("QALOADM8");
    return p;
}

TSisOCPParametros yearParams()
{
    TSisOCPParametros p = TSisOCPParametros::CriarPadrao();
    p.Exercicio = Year;
    p.DataInicial = Date::fromYmd(Year, 1, 1);
    p.DataFinal = Date::fromYmd(Year, 12, 31);
    p.OrgaoNome = QStringLiteral("Prefeitura Municipal de Demonstração");
    p.PrefeitoNome = QStringLiteral("Prefeito");
    p.CaminhoArquivo = QDir(outputFolder).filePath(QStringLiteral("SisOCP_QALO.txt"));
    return p;
}

// A /proc/self/status figure in KiB ("VmRSS", "VmHWM"), 0 when unreadable.
long statusKib(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// Resets the process's resident peak (VmHWM) to its current size; Linux 4.0 and later.
bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

long processPeakKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The extraction query with the parameters bound as Processar binds them (DATAF the last
// instant of the period's last day), opened: every row fetched.
void openExtraction(Query &q, const TSisOCPParametros &p)
{
    q.setDate(u"DATAI", p.DataInicial);
    q.setTimestamp(u"DATAF", DateTime::endOfDay(p.DataFinal));
    q.setMoney(u"VALOR", p.ValorCorte);
    q.open();
}

// The extraction query as Processar opens it, every row fetched and each column read once.
int fetchExtraction(Database &db, const TSisOCPParametros &p)
{
    Query q(db, MontarSQLSisOCP(p.FiltroEmpresa));
    openExtraction(q, p);
    std::int64_t checksum = 0;
    for (q.first(); !q.eof(); q.next())
        checksum += vediv::bench::readEveryField(q);
    benchmark::DoNotOptimize(checksum);
    return q.recordCount();
}

void BM_BareFetch(benchmark::State &state)
{
    const size_t index = size_t(state.range(0));
    MeasuredYear &year = years.at(index);
    const bool largest = index + 1 == years.size();
    Database db(params(year.database));
    db.attach();
    const TSisOCPParametros p = yearParams();
    fetchExtraction(db, p); // warm-up, not measured
    if (largest) {
        rssBeforeLargestFetch = statusKib("VmRSS");
        peakWasReset = resetPeak();
    }
    for (auto _ : state)
        year.rows = fetchExtraction(db, p);
    if (largest)
        peakDuringLargestFetch = statusKib("VmHWM");
    state.counters["rows"] = year.rows;
}

// Only the installments and invoices of the sub-commitment rows, the way a run loads them: their
// commitments read together, then each item answered. The rows are fetched before the clock starts.
void BM_AuxiliaryData(benchmark::State &state)
{
    Database db(params(years.at(size_t(state.range(0))).database));
    db.attach();
    const TSisOCPParametros p = yearParams();
    Query q(db, MontarSQLSisOCP(p.FiltroEmpresa));
    openExtraction(q, p);
    std::vector<std::pair<QString, int>> keys;
    QStringList commitments;
    for (q.first(); !q.eof(); q.next()) {
        if (q.field(u"sub").asInt() > 0) {
            keys.emplace_back(q.field(u"pkemp").asText(), q.field(u"sub").asInt());
            commitments << keys.back().first;
        }
    }
    TSisOCPService service(&db);
    auto loadAll = [&] {
        SisOCPAuxiliaryQueries aux(db);
        aux.load(commitments);
        for (const auto &[pkemp, sub] : keys) {
            TSisOCPItem item;
            item.Pkemp = pkemp;
            item.Sub = sub;
            service.CarregarDadosAuxiliares(item, &aux);
            benchmark::DoNotOptimize(item.Parcela);
        }
    };
    loadAll(); // warm-up, not measured
    for (auto _ : state)
        loadAll();
    years.at(size_t(state.range(0))).subRows = int(keys.size());
    state.counters["items"] = double(keys.size());
}

// What "Gerar" does with the service: Processar with a progress callback, then the file. The
// result, or null after reporting a failed run.
std::unique_ptr<TSisOCPResultado> wholeRun(Database &db, const TSisOCPParametros &p, benchmark::State &state)
{
    TSisOCPService service(&db);
    int lastPosition = 0;
    auto result = service.Processar(p, [&](int position, int, const QString &) { lastPosition = position; });
    if (!result->Sucesso) {
        const std::string message = result->MensagemErro.toStdString();
        state.SkipWithError(message.c_str());
        return nullptr;
    }
    service.SalvarArquivo(result->LinhasArquivo(), p.CaminhoArquivo);
    benchmark::DoNotOptimize(lastPosition);
    return result;
}

// Measured up to the file written: the command shows its success message then, and only after the
// clerk's answer lets the result go. Freeing the result is timed apart.
void BM_WholeRun(benchmark::State &state)
{
    const size_t index = size_t(state.range(0));
    MeasuredYear &year = years.at(index);
    const bool largest = index + 1 == years.size();
    Database db(params(year.database));
    db.attach();
    const TSisOCPParametros p = yearParams();
    if (!wholeRun(db, p, state)) // warm-up, not measured
        return;
    if (largest) {
        rssBeforeLargest = statusKib("VmRSS");
        peakWasReset = resetPeak() && peakWasReset;
    }
    std::vector<double> freeing;
    for (auto _ : state) {
        auto result = wholeRun(db, p, state);
        if (!result)
            return;
        year.lines = int(result->LinhasArquivo().size());
        state.PauseTiming();
        QElapsedTimer timer;
        timer.start();
        result.reset();
        freeing.push_back(double(timer.nsecsElapsed()) / 1e9);
        state.ResumeTiming();
    }
    if (largest)
        peakDuringLargest = statusKib("VmHWM");
    year.freeingSeconds = median(freeing);
    state.counters["lines"] = year.lines;
}

// A bare fetch and a whole run, one after the other, as one measurement; their ratio is kept. The
// order alternates, so that neither always finds the engine's cache as the other left it.
void BM_SideBySide(benchmark::State &state)
{
    MeasuredYear &year = years.at(size_t(state.range(0)));
    Database db(params(year.database));
    db.attach();
    const TSisOCPParametros p = yearParams();
    bool fetchFirst = true;
    for (auto _ : state) {
        double fetch = 0;
        double whole = 0;
        for (int turn = 0; turn < 2; ++turn) {
            QElapsedTimer timer;
            timer.start();
            if ((turn == 0) == fetchFirst) {
                fetchExtraction(db, p);
                fetch = double(timer.nsecsElapsed());
            } else {
                const auto result = wholeRun(db, p, state);
                whole = double(timer.nsecsElapsed());
                if (!result)
                    return;
            }
        }
        fetchFirst = !fetchFirst;
        year.pairRatios.push_back(whole / fetch);
    }
}

// Keeps every run's wall and processor time so that the ratios can be printed after the table.
class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, so that a saved report stays plain text.
    RecordingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) { }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            // With --benchmark_repetitions the median stands for the measurement; the single
            // repetitions are recorded first and then replaced by it.
            std::string name = run.benchmark_name();
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name != "median")
                    continue;
                name.resize(name.size() - std::string("_median").size());
            }
            // Both reported in ms.
            seconds[name] = run.GetAdjustedRealTime() / 1000.0;
            cpuSeconds[name] = run.GetAdjustedCPUTime() / 1000.0;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
    // The measuring thread's processor time (the embedded engine serves its requests on it):
    // steadier than the wall time on a machine shared with other work.
    std::map<std::string, double> cpuSeconds;
};

int countOf(const QString &database, const QString &sql)
{
    Database db(params(database));
    db.attach();
    Query q(db, sql);
    q.open();
    return q.fieldAt(0).asInt();
}

std::string nameOf(const char *benchmark, size_t index)
{
    return std::string(benchmark) + "/" + std::to_string(index)
           + "/iterations:" + std::to_string(years[index].iterations) + "/real_time";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> sizes = {10000, 100000};
    int subPercent = 33;
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--sizes=", 0) == 0) {
            sizes.clear();
            for (const QString &size : QString::fromStdString(arg.substr(8)).split(QLatin1Char(',')))
                sizes.push_back(size.toInt());
        } else if (arg.rfind("--sub-percent=", 0) == 0) {
            subPercent = std::stoi(arg.substr(14));
        } else {
            rest.push_back(argv[i]);
        }
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());

    QTemporaryDir output;
    std::vector<std::unique_ptr<QTemporaryDir>> folders;
    if (!output.isValid()) {
        std::fprintf(stderr, "cannot create the temporary folders\n");
        return 1;
    }
    outputFolder = output.path();

    for (const int size : sizes) {
        folders.push_back(std::make_unique<QTemporaryDir>());
        vediv::demo::DemoGenerator::Options options;
        options.folder = folders.back()->path();
        options.year = Year;
        options.payments = size;
        options.subCommitmentPaymentPercent = subPercent;
        options.replace = true;
        std::printf("Generating the demo year %d (%d payments, %d%% of them paying sub-commitments)...\n", Year, size,
                    subPercent);
        std::fflush(stdout);
        QElapsedTimer timer;
        timer.start();
        const auto summary = vediv::demo::DemoGenerator::generate(options);
        MeasuredYear year;
        year.payments = summary.payments;
        year.iterations = std::max(3, 200000 / std::max(1, summary.payments));
        year.database = summary.yearlyDatabase;
        year.subPayments = countOf(year.database, QStringLiteral("SELECT COUNT(*) FROM VIEWVAPAG WHERE NUMSUB > 0"));
        std::printf("  %d payments, %d of them of sub-commitments, %d sub-commitments (%.1f s)\n", year.payments,
                    year.subPayments, summary.subCommitments, double(timer.elapsed()) / 1000.0);
        years.push_back(year);
    }
    const long peakAfterGeneration = processPeakKib();

    // The window keeps its connection open between runs, so the engine keeps each database and
    // its page cache: one attachment per database held for the whole benchmark does the same here
    // (otherwise every measurement would start from an engine that has just opened the file).
    std::vector<std::unique_ptr<Database>> keepers;
    for (const MeasuredYear &year : years) {
        keepers.push_back(std::make_unique<Database>(params(year.database)));
        keepers.back()->attach();
    }

    for (size_t i = 0; i < years.size(); ++i) {
        const int iterations = years[i].iterations;
        benchmark::RegisterBenchmark("BM_BareFetch", BM_BareFetch)
            ->Arg(int64_t(i))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations)
            ->UseRealTime();
        benchmark::RegisterBenchmark("BM_WholeRun", BM_WholeRun)
            ->Arg(int64_t(i))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations)
            ->UseRealTime();
        benchmark::RegisterBenchmark("BM_SideBySide", BM_SideBySide)
            ->Arg(int64_t(i))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations)
            ->UseRealTime();
        benchmark::RegisterBenchmark("BM_AuxiliaryData", BM_AuxiliaryData)
            ->Arg(int64_t(i))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations)
            ->UseRealTime();
    }

    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-9s %-6s %-6s %-6s %-21s %-21s %-13s %-21s %-10s %-9s %-5s\n", "payments", "rows", "subs", "lines",
                "bare fetch wall/cpu", "whole run wall/cpu", "ratio w/c", "aux data wall/cpu", "whole/pay", "freeing",
                "pairs");
    for (size_t i = 0; i < years.size(); ++i) {
        const std::string fetchName = nameOf("BM_BareFetch", i);
        const std::string wholeName = nameOf("BM_WholeRun", i);
        const std::string auxName = nameOf("BM_AuxiliaryData", i);
        if (!reporter.seconds.count(fetchName) || !reporter.seconds.count(wholeName) || reporter.seconds[fetchName] <= 0
            || reporter.cpuSeconds[fetchName] <= 0)
            continue;
        const double fetch = reporter.seconds[fetchName];
        const double whole = reporter.seconds[wholeName];
        const double fetchCpu = reporter.cpuSeconds[fetchName];
        const double wholeCpu = reporter.cpuSeconds[wholeName];
        const MeasuredYear &year = years[i];
        std::printf(
            "%-9d %-6d %-6d %-6d %7.3f s / %7.3f s  %7.3f s / %7.3f s  %5.2f/%5.2f  %7.3f s / %7.3f s  %5.1f us  "
            "%6.3f s  %5.2f\n",
            year.payments, year.rows, year.subRows, year.lines, fetch, fetchCpu, whole, wholeCpu, whole / fetch,
            wholeCpu / fetchCpu, reporter.seconds[auxName], reporter.cpuSeconds[auxName], whole * 1e6 / year.payments,
            year.freeingSeconds, median(year.pairRatios));
    }
    if (years.size() >= 2) {
        const std::string small = nameOf("BM_WholeRun", 0);
        const std::string large = nameOf("BM_WholeRun", years.size() - 1);
        if (reporter.seconds.count(small) && reporter.seconds.count(large) && reporter.seconds[small] > 0) {
            const double sizeRatio = double(years.back().payments) / years.front().payments;
            std::printf("whole run growth %dx payments -> %.2fx wall, %.2fx cpu\n", int(sizeRatio),
                        reporter.seconds[large] / reporter.seconds[small],
                        reporter.cpuSeconds[large] / reporter.cpuSeconds[small]);
        }
    }
    std::printf("\nmemory (KiB)\n");
    std::printf("process peak after generating the databases (ru_maxrss)       : %ld\n", peakAfterGeneration);
    std::printf("process peak at the end (ru_maxrss, includes the generation)  : %ld\n", processPeakKib());
    if (!peakWasReset)
        std::printf("(the peak could not be reset: the figures below are the process peak so far)\n");
    std::printf("largest size, bare fetch: resident before (VmRSS) %ld, peak during (VmHWM) %ld, growth %ld\n",
                rssBeforeLargestFetch, peakDuringLargestFetch, peakDuringLargestFetch - rssBeforeLargestFetch);
    std::printf("largest size, whole run : resident before (VmRSS) %ld, peak during (VmHWM) %ld, growth %ld\n",
                rssBeforeLargest, peakDuringLargest, peakDuringLargest - rssBeforeLargest);
    return 0;
}
