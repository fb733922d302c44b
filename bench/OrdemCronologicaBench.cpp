// The month's chronological order of payments (listing, queues and the set-based break check)
// against a bare fetch of its listing query, on a demo year.
//
//   bench_ordem_cronologica [--payments=1000000] [--mes=3] [--pairs=5] [--database=QALO2026.FDB]
//
// Each pair is a bare fetch and a whole listing one after the other (alternating which goes first);
// the median of the pairs' ratios is printed, since the shared machine's speed drifts between
// measurements taken a minute apart.
#include "db/firebird/Database.h"
#include "db/firebird/Query.h"
#include "ordemcronologica/OrdemCronologicaMesService.h"
#include "ordemcronologica/OrdemCronologicaService.h"
#include "sisocp/SisOCPParametros.h"

#include "DemoYearDatabase.h"
#include "ReadEveryField.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace vediv;

namespace {

constexpr int Year = 2026;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int payments = 1000000;
    int mes = 3;
    int pairs = 5;
    QString database;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--payments=", 0) == 0)
            payments = std::stoi(arg.substr(11));
        else if (arg.rfind("--mes=", 0) == 0)
            mes = std::stoi(arg.substr(6));
        else if (arg.rfind("--pairs=", 0) == 0)
            pairs = std::stoi(arg.substr(8));
        else if (arg.rfind("--database=", 0) == 0)
            database = QString::fromStdString(arg.substr(11));
    }

    QTemporaryDir folder;
    database = bench::demoYearDatabase(database, Year, payments, folder.path());

    firebird::ConnectionParams params;
    params.database = database;
    params.userName = QStringLiteral("QALOADM8");
    firebird::Database db(params);
    db.attach();

    const QString filtro = sisocp::TSisOCPParametros::CriarPadrao().FiltroEmpresa;
    ordemcronologica::TOrdemCronologicaService regras(&db);
    const QString criterio = regras.ObterCronoOrdem();
    const Money limite = ordemcronologica::TOrdemCronologicaMesService::LimiteCrono(regras.ObterLimiteCrono());
    const QDate primeiro(Year, mes, 1);
    int rows = 0;
    const auto bareFetch = [&] {
        firebird::Query q(db, ordemcronologica::TOrdemCronologicaMesService::SQLListagem(criterio, filtro));
        q.setTimestamp(u"INICIO", DateTime(Date::fromQDate(primeiro)));
        q.setTimestamp(u"FIM", DateTime::endOfDay(Date::fromQDate(primeiro.addMonths(1).addDays(-1))));
        q.setMoney(u"LIMITE", limite);
        q.open();
        std::int64_t checksum = 0;
        for (q.first(); !q.eof(); q.next())
            checksum += bench::readEveryField(q);
        rows = q.recordCount();
        return checksum;
    };
    int filas = 0, quebras = 0, semJustificativa = 0, pagos = 0;
    const auto listing = [&] {
        const ordemcronologica::TOrdemCronologicaMes m =
            ordemcronologica::TOrdemCronologicaMesService(db, ordemcronologica::TClassificacaoContrato::CriarPadrao())
                .Listar(Year, mes, filtro);
        filas = int(m.Filas.size());
        quebras = semJustificativa = pagos = 0;
        for (const ordemcronologica::TOrdemCronoFila &f : m.Filas) {
            const ordemcronologica::TOrdemCronoFila::Resumo r = f.Totais();
            quebras += r.Quebras;
            semJustificativa += r.QuebrasSemJustificativa;
            pagos += r.Pagos;
        }
    };

    // One run of each that is not measured: the engine's page cache as the window's open connection keeps it.
    bareFetch();
    listing();
    std::vector<double> fetchTimes, listingTimes, ratios;
    std::int64_t sink = 0;
    for (int p = 0; p < pairs; ++p) {
        QElapsedTimer t;
        double fetch = 0, whole = 0;
        for (int k = 0; k < 2; ++k) {
            const bool fetchTurn = (k == 0) == (p % 2 == 0);
            t.start();
            if (fetchTurn) {
                sink += bareFetch();
                fetch = double(t.nsecsElapsed()) / 1e9;
            } else {
                listing();
                whole = double(t.nsecsElapsed()) / 1e9;
            }
        }
        fetchTimes.push_back(fetch);
        listingTimes.push_back(whole);
        ratios.push_back(whole / fetch);
    }
    std::printf("Month %02d/%d, criterion %s: %d rows, %d queues, %d paid, %d breaks (%d without justification)\n", mes,
                Year, qPrintable(criterio), rows, filas, pagos, quebras, semJustificativa);
    std::printf("bare fetch of the listing query: median %.3f s\n", bench::median(fetchTimes));
    std::printf("whole listing with breaks:       median %.3f s\n", bench::median(listingTimes));
    std::printf("ratio listing / bare fetch:      median %.2f (of %d pairs)\n", bench::median(ratios), pairs);
    benchmark::DoNotOptimize(sink);
    return 0;
}
