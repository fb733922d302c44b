// The payment queues as they stand on a day: what waits, in the criterion's order, which item can be
// paid without breaking the order, which would pass earlier ones, which were passed over; one item's
// question; and the queues' answers agreeing with the month's listing on a demo year.
#include "DemoGenerator.h"
#include "FilaPagamentosFixture.h"
#include "QStringPrinter.h"
#include "TestFiles.h"
#include "db/firebird/Database.h"
#include "ordemcronologica/ClassificacaoContrato.h"
#include "ordemcronologica/FilaPagamentosDadosAbertos.h"
#include "ordemcronologica/FilaPagamentosService.h"
#include "ordemcronologica/GruposFonteCrono.h"
#include "ordemcronologica/LinhasDaFila.h"
#include "ordemcronologica/OrdemCronologicaMesService.h"
#include "sisocp/SisOCPParametros.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace vediv;
using namespace vediv::ordemcronologica;
using namespace vediv::ordemcronologica::test;

namespace {

// Taken once from the default parameters, so PodePagar and the demo comparison filter companies
// exactly as the fixture's filas helper does.
const QString FiltroEmpresa = sisocp::TSisOCPParametros::CriarPadrao().FiltroEmpresa;

// Every test day falls in 2026. This returns the Date the service takes, unlike FilaFixture::dia,
// which returns a QDateTime.
Date dia(int mes, int d)
{
    return Date::fromQDate(QDate(2026, mes, d));
}

// Each queue as "title: item situation, ..." with the number of earlier items passed.
QStringList situacoes(const TFilasDoDia &d)
{
    // Each item prints as position.identification situation count, e.g. "3.603/1/1 Pagar antes
    // quebra a ordem 1". The trailing number is the item's AnterioresAguardando.
    QStringList filas;
    for (const TFilaPagamentos &f : d.Filas) {
        QStringList itens;
        for (const TItemNaFila &i : f.Itens)
            itens.append(QStringLiteral("%1.%2 %3 %4")
                             .arg(i.Item.Posicao)
                             .arg(i.Identificacao(), i.TextoSituacao())
                             .arg(i.AnterioresAguardando));
        filas.append(f.Titulo() + QStringLiteral(": ") + itens.join(QStringLiteral(", ")));
    }
    return filas;
}

// Matches on empenho and liquidation number only, across every queue, and returns the first hit.
// NumLiq is held as text, so numliq is compared through QString::number.
const TItemNaFila &itemDe(const TFilasDoDia &d, int nempg, int numliq = 1)
{
    for (const TFilaPagamentos &f : d.Filas)
        for (const TItemNaFila &i : f.Itens)
            if (i.Item.Nempg == nempg && i.Item.NumLiq == QString::number(numliq))
                return i;
    // A reference cannot be returned for a missing item, so the test fails through this exception
    // instead.
    throw std::runtime_error("item not in the queues");
}

} // namespace

TEST(FilaPagamentos, QueuesOfTheDayInTheCriterionsOrderWithWhatEachPaymentWouldDo)
{
    FilaFixture f;
    // The deadline is 15 days. On 20/03, 604 is already paid and 605 is not yet liquidated, so
    // services hold 601, 602, 603 and 606 in due-date order. 801's second liquidation waits behind
    // its first, which is due a day earlier.
    const TFilasDoDia d = filas(f.db.database(), dia(3, 20), 15);
    EXPECT_EQ(d.Titulo(), QStringLiteral("Fila de pagamentos em 20/03/2026"));
    EXPECT_EQ(d.TextoCriterio(), QStringLiteral("Data de vencimento"));
    EXPECT_EQ(situacoes(d),
              QStringList({QStringLiteral("Fonte 1500 — Fornecimento de bens: 1.701/1/1 Pode ser pago 0, "
                                          "2.702/1/1 Pode ser pago 0"),
                           QStringLiteral("Fonte 1500 — Locações: 1.801/1/1 Pode ser pago 0, "
                                          "2.801/2/1 Pagar antes quebra a ordem 1"),
                           QStringLiteral("Fonte 1500 — Prestação de serviços: 1.601/1/1 Ultrapassado 0, "
                                          "2.602/1/1 Ultrapassado 1, 3.603/1/1 Pagar antes quebra a ordem 1, "
                                          "4.606/1/1 Pagar antes quebra a ordem 2")}));

    // 601 was liquidated on 01/03 and due on 05/03, so on 20/03 it has waited 19 days and is 15
    // past due. 19 exceeds the 15-day deadline.
    const TItemNaFila &primeiro = itemDe(d, 601);
    EXPECT_EQ(primeiro.DiasAguardando, 19);
    EXPECT_EQ(primeiro.DiasAposVencimento, 15);
    EXPECT_TRUE(primeiro.ForaDoPrazo);
    EXPECT_EQ(primeiro.UltrapassadoPor, QStringLiteral("604/1/1 pago em 15/03/2026"));
    EXPECT_EQ(primeiro.Item.Documento, QStringLiteral("12.345.678/0001-95"));

    // 606 was liquidated on 05/03, so it has waited exactly 15 days. Its due date, 28/03, is still
    // ahead, which gives 0 days past due.
    const TItemNaFila &ultimo = itemDe(d, 606);
    EXPECT_EQ(ultimo.DiasAguardando, 15);
    EXPECT_FALSE(ultimo.ForaDoPrazo) << "15 days is the deadline itself";
    EXPECT_EQ(ultimo.DiasAposVencimento, 0);
    EXPECT_FALSE(ultimo.Ultrapassado) << "604 is due before it";

    const TFilaPagamentos &servicos = d.Filas.back();
    QStringList passados;
    // Anteriores takes an index into Itens. Index 3 is 606, and the items it would pass are 601
    // and 603, not the justified 602.
    for (const TItemNaFila *i : servicos.Anteriores(3))
        passados.append(i->Identificacao());
    EXPECT_EQ(passados, QStringList({QStringLiteral("601/1/1"), QStringLiteral("603/1/1")}));
    // PrimeiroAnterior is likewise an index into the same queue's Itens.
    EXPECT_EQ(servicos.Itens[size_t(itemDe(d, 606).PrimeiroAnterior)].Identificacao(), QStringLiteral("601/1/1"));

    const TFilaPagamentos::Resumo r = servicos.Totais();
    EXPECT_EQ(r.Aguardando, 4);
    // 601 gives the oldest wait. ForaDoPrazo counts 601, 602 and 603 (19, 18 and 17 days since
    // liquidation), while 606, at 15, is within the deadline. ValorTotal includes 606's 2500.75.
    EXPECT_EQ(r.MaisAntigoDias, 19);
    EXPECT_EQ(r.Ultrapassados, 3);
    EXPECT_EQ(r.ForaDoPrazo, 3);
    EXPECT_EQ(r.ValorTotal, Money::fromScaled(550075, -2));
}

TEST(FilaPagamentos, APastDayShowsTheQueueAsItWasAndADayBeforeAnyLiquidationNone)
{
    FilaFixture f;
    // On 14/03, 604 was still waiting (paid on 15/03) and nothing had passed 601.
    const TFilasDoDia d = filas(f.db.database(), dia(3, 14));
    // On 14/03, 604 (due 25/03) still sits between 603 and 606, raising 606's count to 3. 602
    // reads payable although 601 waits before it, and 603's count of 1 leaves 602 out.
    EXPECT_EQ(situacoes(d).last(), QStringLiteral("Fonte 1500 — Prestação de serviços: 1.601/1/1 Pode ser pago 0, "
                                                  "2.602/1/1 Pode ser pago 1, 3.603/1/1 Pagar antes quebra a ordem 1, "
                                                  "4.604/1/1 Pagar antes quebra a ordem 2, "
                                                  "5.606/1/1 Pagar antes quebra a ordem 3"));
    EXPECT_FALSE(itemDe(d, 601).ForaDoPrazo) << "no deadline unless the entity sets one";

    // 28/02 is before the earliest liquidation, 01/03, so no queue has items.
    EXPECT_TRUE(filas(f.db.database(), dia(2, 28)).Vazio());
}

TEST(FilaPagamentos, ByLiquidationTheOrderIsTheLiquidations)
{
    // "I" orders by liquidation date: 601 (01/03), 602, 603, then 606 (05/03). 604 was liquidated
    // on 04/03, before 606, so its payment no longer passes 606, while 601 stays passed.
    FilaFixture f("I");
    const TFilasDoDia d = filas(f.db.database(), dia(3, 20));
    EXPECT_EQ(d.TextoCriterio(), QStringLiteral("Ordem de liquidação"));
    // 606 is liquidated after 604, which no longer passes it.
    EXPECT_EQ(situacoes(d).last(), QStringLiteral("Fonte 1500 — Prestação de serviços: 1.601/1/1 Ultrapassado 0, "
                                                  "2.602/1/1 Ultrapassado 1, 3.603/1/1 Pagar antes quebra a ordem 1, "
                                                  "4.606/1/1 Pagar antes quebra a ordem 2"));
    EXPECT_FALSE(itemDe(d, 606).Ultrapassado);
}

TEST(FilaPagamentos, OneItemsQuestion)
{
    using R = TRespostaPodePagar::Resultado;
    FilaFixture f;
    TFilaPagamentosService service(f.db.database(), TClassificacaoContrato::CriarPadrao(), std::nullopt);
    // A missing numliq is resolved only when the empenho has a single liquidation. 801 has two, so
    // asking without one is refused with both listed, and liquidation 3 does not exist. 604 breaks
    // the order on 14/03, before its payment, and reads as already paid from 15/03.
    const struct
    {
        int nempg;
        std::optional<int> numliq;
        Date dia;
        R esperado;
        QString mensagem;
    } casos[] = {
        {701, std::nullopt, dia(3, 20), R::MantemAOrdem, {}},
        {601, 1, dia(3, 20), R::MantemAOrdem, {}},
        {602, std::nullopt, dia(3, 20), R::MantemAOrdem, {}},
        {606, std::nullopt, dia(3, 20), R::QuebraAOrdem, {}},
        {801, 2, dia(3, 20), R::QuebraAOrdem, {}},
        {604, std::nullopt, dia(3, 14), R::QuebraAOrdem, {}},
        {604, std::nullopt, dia(3, 15), R::JaPago,
         QStringLiteral("O empenho 604, subempenho 1 já foi pago em 15/03/2026.")},
        {605, std::nullopt, dia(3, 20), R::NaoExigivel,
         QStringLiteral("O empenho 605, subempenho 1 não é exigível em 20/03/2026: foi liquidado em 21/03/2026.")},
        {999, std::nullopt, dia(3, 20), R::NaoEncontrado, QStringLiteral("Empenho 999, subempenho 1 não encontrado.")},
        {801, std::nullopt, dia(3, 20), R::NaoEncontrado,
         QStringLiteral("O empenho 801, subempenho 1 tem mais de uma liquidação (1, 2): informe a liquidação.")},
        {801, 3, dia(3, 20), R::NaoEncontrado, QStringLiteral("Empenho 801/3/1 não encontrado.")},
    };
    for (const auto &c : casos) {
        const TRespostaPodePagar r = service.PodePagar(c.nempg, 1, c.numliq, c.dia, FiltroEmpresa);
        EXPECT_EQ(int(r.Resposta), int(c.esperado)) << c.nempg;
        EXPECT_EQ(r.Mensagem, c.mensagem) << c.nempg;
        const bool naFila = c.esperado == R::MantemAOrdem || c.esperado == R::QuebraAOrdem;
        ASSERT_EQ(r.Item() != nullptr, naFila) << c.nempg;
        if (naFila) {
            EXPECT_EQ(r.Item()->Item.Nempg, c.nempg);
        }
    }
}

TEST(FilaPagamentos, OpenDataCsvBytesAreTheGoldenFileAndTheJsonAndPackageAgree)
{
    FilaFixture f;
    TFilasDoDia d = filas(f.db.database(), dia(3, 20), 15);
    d.Entidade = QStringLiteral("Prefeitura Municipal de São Tomé");
    const QByteArray csv = FilaPagamentosDadosAbertos::Csv(d);
    const QString golden = QStringLiteral(VEDIV_TEST_DATA_DIR "/ordemcronologica/fila_pagamentos_2026_03_20.csv");
    // With VEDIV_WRITE_GOLDEN set, the golden file is rewritten from this run, and the comparison
    // below then only checks that write.
    if (qEnvironmentVariableIsSet("VEDIV_WRITE_GOLDEN"))
        vediv::testing::writeBytes(golden, csv);
    EXPECT_EQ(csv, vediv::testing::readAll(golden));

    const QJsonArray linhas = QJsonDocument::fromJson(FilaPagamentosDadosAbertos::Json(d)).array();
    // Eight rows: two goods, two rental liquidations and four services, in queue order. The last
    // row is therefore 606.
    ASSERT_EQ(linhas.size(), 8);
    const QJsonObject ultimo = linhas.last().toObject();
    EXPECT_EQ(ultimo.value(u"empenho").toInt(), 606);
    EXPECT_EQ(ultimo.value(u"valor").toString(), QStringLiteral("2500.75"));
    // 606 has 601 and 603 ahead of it. With items ahead it requires a justification, and since
    // none was given its justification date is null.
    EXPECT_EQ(ultimo.value(u"itens_a_frente").toInt(), 2);
    EXPECT_EQ(ultimo.value(u"primeiro_a_frente").toString(), QStringLiteral("601/1/1"));
    EXPECT_TRUE(ultimo.value(u"requer_justificativa").toBool());
    EXPECT_TRUE(ultimo.value(u"data_justificativa").isNull());

    const QJsonObject pacote =
        QJsonDocument::fromJson(FilaPagamentosDadosAbertos::DataPackage(d, QStringLiteral("fila.csv"))).object();
    EXPECT_EQ(pacote.value(u"name").toString(), QStringLiteral("fila-pagamentos-2026-03-20"));
    EXPECT_EQ(pacote.value(u"title").toString(),
              QStringLiteral("Fila de pagamentos em 20/03/2026 — Prefeitura Municipal de São Tomé"));
    EXPECT_TRUE(pacote.value(u"description").toString().endsWith(u"Prazo de pagamento: 15 dias após a liquidação."));
    const QJsonArray campos =
        pacote.value(u"resources").toArray().first().toObject().value(u"schema").toObject().value(u"fields").toArray();
    QStringList nomes;
    for (const QJsonValue &c : campos)
        nomes.append(c.toObject().value(u"name").toString());
    // The CSV's first line is taken from byte 3 up to and including its '\n' (length indexOf minus
    // 2; a '\n' at index 40 gives bytes 3 to 40). It must equal the schema's field names joined by
    // ';' and ended by CRLF.
    EXPECT_EQ(nomes.join(QLatin1Char(';')).toUtf8() + "\r\n", csv.mid(3, csv.indexOf('\n') - 2));
}

// For every payment of a demo year, the day's queues on its day, asked for it as if
// it were still waiting (every other payment counted), say it would break the order exactly when
// the month's listing finds that it went ahead of an earlier item of its queue.
TEST(FilaPagamentos, AgreesWithTheMonthsListingOnADemoYear)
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

    const TClassificacaoContrato classificacao = TClassificacaoContrato::CriarPadrao();
    TFilaPagamentosService service(db, classificacao, std::nullopt);
    int comparados = 0;
    int quebras = 0;
    for (int mes = 1; mes <= 12; ++mes) {
        const TOrdemCronologicaMes listagem =
            TOrdemCronologicaMesService(db, classificacao).Listar(2026, mes, FiltroEmpresa);
        // TLinhasDaFila turns a listed item into the key that AnterioresA takes. The flag follows
        // the listing's criterion, "I" meaning liquidation order.
        const TLinhasDaFila linhas(TGruposFonteCrono(), classificacao, listagem.Criterio == u"I");
        // Each payment day's queues are listed once within the month, keyed by the Date's serial.
        std::map<std::int32_t, TFilasDoDia> dias;
        for (const TOrdemCronoFila &fila : listagem.Filas)
            for (const TOrdemCronoItemPublicado &item : fila.Itens) {
                if (!item.Pago || !item.DtPag.date().isSet())
                    continue;
                const Date d = item.DtPag.date();
                auto noDia = dias.find(d.serial());
                if (noDia == dias.end())
                    noDia = dias.emplace(d.serial(), service.Listar(d, FiltroEmpresa)).first;
                const TFilaPagamentos *naFila = nullptr;
                // The queue is matched on company, source and type. When none matches, naFila
                // stays null and the payment counts as not breaking the order.
                for (const TFilaPagamentos &f : noDia->second.Filas)
                    if (f.Empresa == fila.Empresa && f.Fonte == fila.Fonte && f.Tipo == fila.Tipo)
                        naFila = &f;
                const bool quebraria = naFila && !naFila->AnterioresA(linhas.ChaveDoPagamento(item)).empty();
                EXPECT_EQ(quebraria, item.PassouAFrente) << "empenho " << item.Nempg << "/" << item.NumLiq.toStdString()
                                                         << " pago em " << d.toText().toStdString();
                ++comparados;
                quebras += quebraria ? 1 : 0;
            }
    }
    // These floors keep the test from passing on too few payments or with no breaks at all.
    EXPECT_GT(comparados, 100);
    EXPECT_GT(quebras, 5);
}
