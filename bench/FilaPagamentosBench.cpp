// The day's payment queues against a bare fetch of their two queries, and one item's question, on a
// demo year.
//
//   bench_fila_pagamentos [--payments=1000000] [--dia=2026-06-15] [--pairs=5] [--database=QALO2026.FDB]
//
// Each pair is a bare fetch and the day's queues one after the other (alternating which goes first);
// the medians of the pairs are printed, since the shared machine's speed drifts between measurements
// taken a minute apart. Then pode-pagar for one item in the middle of the longest queue, paired with
// the day's queues the same way.
#include "db/firebird/Database.h"
#include "db/firebird/Query.h"
#include "ordemcronologica/FilaPagamentosService.h"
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
#include <functional>
#include <string>
#include <vector>

using namespace vediv;
using namespace vediv::ordemcronologica;

namespace {

constexpr int Year = 2026;

struct Pares
{
    std::vector<double> a, b, razoes;
};

// Pairs of (a, b) in alternating order; ratios b / a.
Pares medirEmPares(int pares, const std::function<void()> &a, const std::function<void()> &b)
{
    Pares r;
    for (int p = 0; p < pares; ++p) {
        QElapsedTimer t;
        double ta = 0, tb = 0;
        for (int k = 0; k < 2; ++k) {
            const bool vezDeA = (k == 0) == (p % 2 == 0);
            t.start();
            (vezDeA ? a : b)();
            (vezDeA ? ta : tb) = double(t.nsecsElapsed()) / 1e9;
        }
        r.a.push_back(ta);
        r.b.push_back(tb);
        r.razoes.push_back(tb / ta);
    }
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int payments = 1000000;
    QDate diaQ(Year, 6, 15);
    int pairs = 5;
    QString database;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--payments=", 0) == 0)
            payments = std::stoi(arg.substr(11));
        else if (arg.rfind("--dia=", 0) == 0)
            diaQ = QDate::fromString(QString::fromStdString(arg.substr(6)), Qt::ISODate);
        else if (arg.rfind("--pairs=", 0) == 0)
            pairs = std::stoi(arg.substr(8));
        else if (arg.rfind("--database=", 0) == 0)
            database = QString::fromStdString(arg.substr(11));
    }
    const Date dia = Date::fromQDate(diaQ);

    QTemporaryDir folder;
    database = bench::demoYearDatabase(database, Year, payments, folder.path());

    firebird::ConnectionParams params;
    params.database = database;
    params.userName = QStringLiteral("QALOADM8");
    firebird::Database db(params);
    db.attach();

    const QString filtro = sisocp::TSisOCPParametros::CriarPadrao().FiltroEmpresa;
    TOrdemCronologicaService regras(&db);
    const QString criterio = regras.ObterCronoOrdem();
    const Money limite = TOrdemCronologicaMesService::LimiteCrono(regras.ObterLimiteCrono());
    TFilaPagamentosService service(db, TClassificacaoContrato::CriarPadrao(), std::nullopt);

    int aguardando = 0, pagosNoPeriodo = 0;
    std::int64_t sink = 0;
    const auto bareFetch = [&] {
        Date desde;
        {
            firebird::Query q(db, TFilaPagamentosService::SQLAguardando(criterio, filtro));
            q.setTimestamp(u"LIQMAX", DateTime::endOfDay(dia));
            q.setTimestamp(u"DIA", DateTime(dia));
            q.setMoney(u"LIMITE", limite);
            q.open();
            for (q.first(); !q.eof(); q.next()) {
                sink += bench::readEveryField(q);
                const Date liquidado = q.field(u"DTLIQ").asTimestamp().date();
                if (!desde.isSet() || liquidado < desde)
                    desde = liquidado;
            }
            aguardando = q.recordCount();
        }
        firebird::Query q(db, TFilaPagamentosService::SQLPagos(filtro));
        q.setTimestamp(u"DESDE", DateTime(desde));
        q.setTimestamp(u"DIA", DateTime(dia));
        q.setTimestamp(u"LIQMAX", DateTime::endOfDay(dia));
        q.open();
        for (q.first(); !q.eof(); q.next())
            sink += bench::readEveryField(q);
        pagosNoPeriodo = q.recordCount();
    };
    int filas = 0, quebrariam = 0, ultrapassados = 0;
    TFilasDoDia ultimo;
    const auto fila = [&] {
        ultimo = service.Listar(dia, filtro);
        filas = int(ultimo.Filas.size());
        quebrariam = ultrapassados = 0;
        for (const TFilaPagamentos &f : ultimo.Filas)
            for (const TItemNaFila &i : f.Itens) {
                quebrariam += i.Situacao() == TSituacaoNaFila::QuebraAOrdem ? 1 : 0;
                ultrapassados += i.Ultrapassado ? 1 : 0;
            }
    };

    // One run of each that is not measured: the engine's page cache as the window's open connection keeps it.
    bareFetch();
    fila();
    const Pares filaContraFetch = medirEmPares(pairs, bareFetch, fila);
    std::printf("Day %s, criterion %s: %d items waiting in %d queues (%d would break the order, %d passed over); "
                "%d payments read for the passed-over marks\n",
                qPrintable(diaQ.toString(Qt::ISODate)), qPrintable(criterio), aguardando, filas, quebrariam,
                ultrapassados, pagosNoPeriodo);
    std::printf("bare fetch of the two queries:   median %.3f s\n", bench::median(filaContraFetch.a));
    std::printf("the day's queues:                median %.3f s\n", bench::median(filaContraFetch.b));
    std::printf("ratio queues / bare fetch:       median %.2f (of %d pairs)\n", bench::median(filaContraFetch.razoes),
                pairs);

    const auto maior = std::max_element(
        ultimo.Filas.begin(), ultimo.Filas.end(),
        [](const TFilaPagamentos &a, const TFilaPagamentos &b) { return a.Itens.size() < b.Itens.size(); });
    if (maior == ultimo.Filas.end()) {
        std::printf("No item waits on that day: nothing to ask.\n");
        return 0;
    }
    const TItemNaFila item = maior->Itens[maior->Itens.size() / 2];
    const int tamanhoDaFila = int(maior->Itens.size()); // the queues are listed again below
    TRespostaPodePagar::Resultado resposta = TRespostaPodePagar::Resultado::NaoEncontrado;
    const auto podePagar = [&] {
        resposta = service.PodePagar(item.Item.Nempg, item.Item.NumSub, item.Item.NumLiq.toInt(), dia, filtro).Resposta;
    };
    const Pares perguntaContraFila = medirEmPares(pairs, fila, podePagar);
    std::printf("pode-pagar %s (position %d of %d): %s\n", qPrintable(item.Identificacao()), item.Item.Posicao,
                tamanhoDaFila,
                resposta == TRespostaPodePagar::Resultado::QuebraAOrdem ? "would break the order" : "keeps the order");
    std::printf("one item's question:             median %.3f s\n", bench::median(perguntaContraFila.b));
    std::printf("ratio question / queues:         median %.2f (of %d pairs)\n",
                bench::median(perguntaContraFila.razoes), pairs);
    benchmark::DoNotOptimize(sink);
    return 0;
}
