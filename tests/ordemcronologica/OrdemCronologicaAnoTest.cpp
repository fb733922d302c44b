// The year's months from one reading (TOrdemCronologicaMesService::ListarMeses) proven equal, month by
// month, to the month's own listing (Listar): the open data bytes of each month, which show every
// queue, item, place, break and justification, plus what they do not show (the entity's name, the
// queue's group, whether a payment went ahead of an earlier item).
#include "DemoGenerator.h"
#include "OrdemCronologicaFixture.h"
#include "core/Exceptions.h"
#include "db/firebird/Database.h"
#include "db/firebird/Statement.h"
#include "ordemcronologica/ClassificacaoContrato.h"
#include "ordemcronologica/OrdemCronologicaDadosAbertos.h"
#include "ordemcronologica/OrdemCronologicaMesService.h"
#include "sisocp/SisOCPParametros.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace vediv;
using namespace vediv::ordemcronologica;
using namespace vediv::ordemcronologica::test;

namespace {

const QString FiltroEmpresa = sisocp::TSisOCPParametros::CriarPadrao().FiltroEmpresa;

// What the open data leave out: each queue's entity name and group, and each item's PassouAFrente.
QByteArray alemDoCsv(const TOrdemCronologicaMes &mes)
{
    QByteArray texto = QByteArray::number(mes.Ano) + '/' + QByteArray::number(mes.Mes) + ' ' + mes.Criterio.toUtf8()
                       + ' ' + mes.Limite.toFixed2(QLatin1Char('.')).toUtf8() + '\n';
    for (const TOrdemCronoFila &fila : mes.Filas) {
        texto += fila.NomeEmpresa.toUtf8() + '|' + fila.Grupo.toUtf8() + '|' + fila.Titulo().toUtf8() + ':';
        for (const TOrdemCronoItemPublicado &item : fila.Itens)
            texto += item.PassouAFrente ? '1' : '0';
        texto += '\n';
    }
    return texto;
}

struct Comparacao
{
    int itens = 0;
    int quebras = 0;
};

// ListarMeses(primeiro, ultimo) against Listar of each month; returns what was compared.
Comparacao compararComOsMeses(firebird::Database &db, int ano, int primeiro, int ultimo, const std::string &caso)
{
    TOrdemCronologicaMesService service(db, TClassificacaoContrato::CriarPadrao());
    const std::vector<TOrdemCronologicaMes> meses = service.ListarMeses(ano, primeiro, ultimo, FiltroEmpresa);
    Comparacao c;
    EXPECT_EQ(meses.size(), size_t(ultimo - primeiro + 1)) << caso;
    for (size_t i = 0; i < meses.size(); ++i) {
        const int mes = primeiro + int(i);
        const TOrdemCronologicaMes esperado = service.Listar(ano, mes, FiltroEmpresa);
        EXPECT_EQ(meses[i].Mes, mes) << caso;
        EXPECT_EQ(OrdemCronologicaDadosAbertos::Csv(meses[i]), OrdemCronologicaDadosAbertos::Csv(esperado))
            << caso << " mês " << mes;
        EXPECT_EQ(alemDoCsv(meses[i]), alemDoCsv(esperado)) << caso << " mês " << mes;
        for (const TOrdemCronoFila &fila : esperado.Filas) {
            c.itens += int(fila.Itens.size());
            c.quebras += fila.Totais().Quebras;
        }
    }
    return c;
}

} // namespace

// The fixture's year (March's queues, plus items of January, February and April placed on the
// months' edges: liquidated in one month and due in the next, a pending item of one month that a
// payment of the next one passes) by either criterion, as the whole year and as a range of months.
TEST(OrdemCronologicaAno, EachMonthOfTheYearsReadingIsTheMonthsListing)
{
    for (const char *criterio : {"V", "I"}) {
        OrdemCronologicaFixture fixture(criterio);
        using F = OrdemCronologicaFixture;
        // January: pending, passed by February's payment of a later item of its queue.
        fixture.add({.pk = 60, .nempg = 601, .liquidacao = F::dia(1, 5), .vencimento = F::dia(1, 20)});
        fixture.add({.pk = 61,
                     .nempg = 602,
                     .liquidacao = F::dia(1, 31),
                     .vencimento = F::dia(2, 10),
                     .pagamento = F::dia(2, 3)});
        // Liquidated on the last day of a month, due on the first of the next, at its last instant.
        fixture.add({.pk = 62,
                     .nempg = 603,
                     .liquidacao = F::dia(2, 28, 23, 59),
                     .vencimento = F::dia(3, 1),
                     .pagamento = F::dia(3, 2)});
        fixture.add({.pk = 63,
                     .nempg = 604,
                     .liquidacao = F::dia(4, 30),
                     .vencimento = F::dia(4, 30, 23, 59),
                     .pagamento = F::dia(5, 4)});
        fixture.add({.pk = 64,
                     .nempg = 605,
                     .liquidacao = F::dia(5, 2),
                     .vencimento = F::dia(5, 3),
                     .pagamento = F::dia(5, 3)});
        fixture.db.insert("TABEMPRESA", {{"EMPRESA", 1}, {"NOME", "Prefeitura Municipal de São Tomé"}});
        fixture.db.insert("CONFIG_FONTE_CRONO",
                          {{"PK_CONFIG_FONTE_CRONO", 1}, {"FONTE", "1500"}, {"GRUPO", "Grupo 1"}});

        const Comparacao ano = compararComOsMeses(fixture.db.database(), 2026, 1, 12, criterio);
        EXPECT_GE(ano.itens, 20) << criterio;
        EXPECT_GT(ano.quebras, 5) << criterio;
        compararComOsMeses(fixture.db.database(), 2026, 2, 4, criterio);
        compararComOsMeses(fixture.db.database(), 2026, 3, 3, criterio);
    }
}

// A demo year of 3000 payments, by its own criterion (due date) and by liquidation.
TEST(OrdemCronologicaAno, EachMonthOfADemoYearIsTheMonthsListing)
{
    QTemporaryDir pasta;
    demo::DemoGenerator::Options options;
    options.folder = pasta.path();
    options.payments = 3000;
    const demo::DemoGenerator::Summary demo = demo::DemoGenerator::generate(options);
    firebird::ConnectionParams params;
    params.database = demo.yearlyDatabase;
    params.userName = QStringLiteral("QALOADM8");
    firebird::Database db(params);
    db.attach();
    for (const char *criterio : {"V", "I"}) {
        firebird::Statement(db, QStringLiteral("UPDATE CADCLI SET CRONO_ORDEM = '%1'").arg(QLatin1String(criterio)))
            .execute();
        const Comparacao ano = compararComOsMeses(db, options.year, 1, 12, criterio);
        EXPECT_GT(ano.itens, 2500) << criterio;
        EXPECT_GT(ano.quebras, 20) << criterio;
    }
}

TEST(OrdemCronologicaAno, AMonthOutsideOneToTwelveIsRefused)
{
    OrdemCronologicaFixture fixture("V");
    TOrdemCronologicaMesService service(fixture.db.database(), TClassificacaoContrato::CriarPadrao());
    const struct
    {
        int primeiro;
        int ultimo;
    } casos[] = {{0, 12}, {1, 13}, {5, 4}};
    for (const auto &caso : casos)
        EXPECT_THROW(service.ListarMeses(2026, caso.primeiro, caso.ultimo, FiltroEmpresa), Exception)
            << caso.primeiro << "-" << caso.ultimo;
}
