// The year's twelve months of the chronological order as the portal publishes them, from one reading
// (ListarAno), against a bare fetch of the year's listing query and against twelve month listings,
// on a demo year.
//
//   bench_portal_ano [--payments=100000] [--rounds=5] [--database=QALO2026.FDB] [--criterio=V|I]
//
// Each round runs the bare fetch, the year's reading and the twelve listings one after the other
// (rotating which goes first); the medians of the rounds are printed, since the shared machine's speed
// drifts between measurements taken a minute apart. --criterio changes the entity's criterion in the
// database (CADCLI.CRONO_ORDEM) for the run and puts it back at the end.
#include "db/firebird/Database.h"
#include "db/firebird/Query.h"
#include "db/firebird/Statement.h"
#include "ordemcronologica/OrdemCronologicaMesService.h"
#include "ordemcronologica/OrdemCronologicaService.h"
#include "sisocp/SisOCPParametros.h"

#include "DemoYearDatabase.h"
#include "ReadEveryField.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace vediv;
using namespace vediv::ordemcronologica;

namespace {

constexpr int Year = 2026;

void definirCriterio(firebird::Database &db, const QString &criterio)
{
    firebird::Statement(db, QStringLiteral("UPDATE CADCLI SET CRONO_ORDEM = '%1'").arg(criterio)).execute();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int payments = 100000;
    int rounds = 5;
    QString database;
    QString criterioPedido;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--payments=", 0) == 0)
            payments = std::stoi(arg.substr(11));
        else if (arg.rfind("--rounds=", 0) == 0)
            rounds = std::stoi(arg.substr(9));
        else if (arg.rfind("--database=", 0) == 0)
            database = QString::fromStdString(arg.substr(11));
        else if (arg.rfind("--criterio=", 0) == 0)
            criterioPedido = QString::fromStdString(arg.substr(11));
    }

    QTemporaryDir folder;
    database = bench::demoYearDatabase(database, Year, payments, folder.path());

    firebird::ConnectionParams params;
    params.database = database;
    params.userName = QStringLiteral("QALOADM8");
    firebird::Database db(params);
    db.attach();

    const QString filtro = sisocp::TSisOCPParametros::CriarPadrao().FiltroEmpresa;
    TOrdemCronologicaService regras(&db);
    const QString criterioOriginal = regras.ObterCronoOrdem();
    if (!criterioPedido.isEmpty())
        definirCriterio(db, criterioPedido);
    const QString criterio = regras.ObterCronoOrdem();
    const Money limite = TOrdemCronologicaMesService::LimiteCrono(regras.ObterLimiteCrono());
    const TClassificacaoContrato classificacao = TClassificacaoContrato::CriarPadrao();

    int rows = 0;
    const auto bareFetch = [&] {
        firebird::Query q(db, TOrdemCronologicaMesService::SQLListagem(criterio, filtro));
        q.setTimestamp(u"INICIO", DateTime(Date::fromYmd(Year, 1, 1)));
        q.setTimestamp(u"FIM", DateTime::endOfDay(Date::fromYmd(Year, 12, 31)));
        q.setMoney(u"LIMITE", limite);
        q.open();
        std::int64_t checksum = 0;
        for (q.first(); !q.eof(); q.next())
            checksum += bench::readEveryField(q);
        rows = q.recordCount();
        return checksum;
    };
    int itens = 0, filas = 0, quebras = 0, semJustificativa = 0, pagos = 0;
    const auto contar = [&](const TOrdemCronologicaMes &m) {
        for (const TOrdemCronoFila &f : m.Filas) {
            const TOrdemCronoFila::Resumo r = f.Totais();
            ++filas;
            itens += r.Itens;
            quebras += r.Quebras;
            semJustificativa += r.QuebrasSemJustificativa;
            pagos += r.Pagos;
        }
    };
    const auto yearReading = [&] {
        itens = filas = quebras = semJustificativa = pagos = 0;
        for (const TOrdemCronologicaMes &m : TOrdemCronologicaMesService(db, classificacao).ListarAno(Year, filtro))
            contar(m);
    };
    int itensDosMeses = 0;
    const auto twelveListings = [&] {
        itensDosMeses = 0;
        TOrdemCronologicaMesService service(db, classificacao);
        for (int mes = 1; mes <= 12; ++mes)
            for (const TOrdemCronoFila &f : service.Listar(Year, mes, filtro).Filas)
                itensDosMeses += int(f.Itens.size());
    };

    // One run of each that is not measured: the engine's page cache as an open connection keeps it.
    std::int64_t sink = bareFetch();
    yearReading();
    twelveListings();
    const std::array<std::function<void()>, 3> runs = {[&] { sink += bareFetch(); }, yearReading, twelveListings};
    std::array<std::vector<double>, 3> times;
    std::vector<double> yearRatios, twelveRatios;
    for (int r = 0; r < rounds; ++r) {
        std::array<double, 3> t{};
        for (int k = 0; k < 3; ++k) {
            const int which = (r + k) % 3;
            QElapsedTimer timer;
            timer.start();
            runs[size_t(which)]();
            t[size_t(which)] = double(timer.nsecsElapsed()) / 1e9;
        }
        for (size_t i = 0; i < 3; ++i)
            times[i].push_back(t[i]);
        yearRatios.push_back(t[1] / t[0]);
        twelveRatios.push_back(t[2] / t[0]);
    }
    if (!criterioPedido.isEmpty())
        definirCriterio(db, criterioOriginal);

    std::printf("Year %d, criterion %s: %d rows, %d items (%d in the twelve listings), %d queues over the months, "
                "%d paid, %d breaks (%d without justification)\n",
                Year, qPrintable(criterio), rows, itens, itensDosMeses, filas, pagos, quebras, semJustificativa);
    std::printf("bare fetch of the year's listing query: median %.3f s\n", bench::median(times[0]));
    std::printf("the year's reading (ListarAno):         median %.3f s\n", bench::median(times[1]));
    std::printf("twelve month listings (Listar):         median %.3f s\n", bench::median(times[2]));
    std::printf("ratio year's reading / bare fetch:      median %.2f (of %d rounds)\n", bench::median(yearRatios),
                rounds);
    std::printf("ratio twelve listings / bare fetch:     median %.2f\n", bench::median(twelveRatios));
    benchmark::DoNotOptimize(sink);
    return 0;
}
