// The pre-flight checks against the bare fetch of the query each one runs, on demo years of 10 000
// and 100 000 payments: SisOCP (the extraction query for the whole year) and SisADI (the advances
// query). Each measurement is a pair: a bare fetch (every row, every field read) and the check,
// one after the other, the order alternating; printed are the median times and the median ratio
// check / bare fetch. The requirement: the check costs no more than one more bare fetch, i.e. the
// ratio stays at or below 1.
//
//   bench_verificacao [--sizes=10000,100000] [--pairs=N]
#include "DemoGenerator.h"
#include "ReadEveryField.h"
#include "core/Date.h"
#include "db/firebird/Database.h"
#include "db/firebird/Query.h"
#include "sisadi/AdvancesPeriod.h"
#include "sisadi/SQLAdiantamentos.h"
#include "sisadi/VerificacaoSisADI.h"
#include "sisocp/MontarSQLSisOCP.h"
#include "sisocp/SisOCPService.h"
#include "sisocp/VerificacaoSisOCP.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using vediv::Date;
using vediv::firebird::Database;
using vediv::firebird::Query;

constexpr int Year = 2026;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

vediv::firebird::ConnectionParams params(const QString &database)
{
    vediv::firebird::ConnectionParams p;
    p.database = database;
    p.userName = QStringLiteral("QALOADM8");
    return p;
}

int fetchAll(Query &q)
{
    std::int64_t checksum = 0;
    for (q.first(); !q.eof(); q.next())
        checksum += vediv::bench::readEveryField(q);
    benchmark::DoNotOptimize(checksum);
    return q.recordCount();
}

struct Pairs
{
    std::vector<double> fetch;
    std::vector<double> check;
    std::vector<double> ratio;
    int rows = 0;
    size_t problems = 0;
};

// One warm-up of each, then `count` alternating pairs.
Pairs measure(int count, const std::function<int()> &bareFetch, const std::function<size_t()> &check)
{
    Pairs pairs;
    pairs.rows = bareFetch();
    pairs.problems = check();
    bool fetchFirst = true;
    for (int i = 0; i < count; ++i) {
        double f = 0;
        double c = 0;
        for (int turn = 0; turn < 2; ++turn) {
            QElapsedTimer timer;
            timer.start();
            if ((turn == 0) == fetchFirst) {
                bareFetch();
                f = double(timer.nsecsElapsed()) / 1e9;
            } else {
                check();
                c = double(timer.nsecsElapsed()) / 1e9;
            }
        }
        fetchFirst = !fetchFirst;
        pairs.fetch.push_back(f);
        pairs.check.push_back(c);
        pairs.ratio.push_back(c / f);
    }
    return pairs;
}

void print(const char *what, int payments, const Pairs &p)
{
    std::printf("%-7s %-9d %-7d %-9zu %8.3f s %8.3f s   %5.2f\n", what, payments, p.rows, p.problems, median(p.fetch),
                median(p.check), median(p.ratio));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> sizes = {10000, 100000};
    int pairCount = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--sizes=", 0) == 0) {
            sizes.clear();
            for (const QString &size : QString::fromStdString(arg.substr(8)).split(QLatin1Char(',')))
                sizes.push_back(size.toInt());
        } else if (arg.rfind("--pairs=", 0) == 0) {
            pairCount = std::max(1, std::stoi(arg.substr(8)));
        }
    }

    std::printf("%-7s %-9s %-7s %-9s %-10s %-10s %s\n", "check", "payments", "rows", "problems", "bare fetch", "check",
                "ratio");
    for (const int size : sizes) {
        QTemporaryDir folder;
        vediv::demo::DemoGenerator::Options options;
        options.folder = folder.path();
        options.year = Year;
        options.payments = size;
        options.replace = true;
        const auto summary = vediv::demo::DemoGenerator::generate(options);
        // Kept open, as the window keeps its connection.
        Database db(params(summary.yearlyDatabase));
        db.attach();

        vediv::sisocp::TSisOCPParametros ocp = vediv::sisocp::TSisOCPParametros::CriarPadrao();
        ocp.Exercicio = Year;
        ocp.DataInicial = Date::fromYmd(Year, 1, 1);
        ocp.DataFinal = Date::fromYmd(Year, 12, 31);
        const Pairs sisocp = measure(
            pairCount,
            [&] {
                Query q(db, vediv::sisocp::MontarSQLSisOCP(ocp.FiltroEmpresa));
                vediv::sisocp::TSisOCPService::VincularParametros(q, ocp);
                q.open();
                return fetchAll(q);
            },
            [&] { return vediv::sisocp::VerificacaoSisOCP::Verificar(db, ocp).size(); });
        print("SisOCP", summary.payments, sisocp);

        const vediv::sisadi::TSisADIParametros adi = vediv::sisadi::VerificacaoSisADI::Parametros(Year);
        const Pairs sisadi = measure(
            pairCount,
            [&] {
                Query q(db, vediv::sisadi::SQLAdiantamentos());
                vediv::sisadi::bindAdvancesPeriod(q, adi.DataInicial, adi.DataFinal);
                q.open();
                return fetchAll(q);
            },
            [&] { return vediv::sisadi::VerificacaoSisADI::Verificar(db, adi).size(); });
        print("SisADI", summary.payments, sisadi);
        std::fflush(stdout);
    }
    return 0;
}
