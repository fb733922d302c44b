#include "sisocp/SisOCPService.h"
#include "SisOCPDatabaseRows.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "db/firebird/Query.h"
#include "db/firebird/Statement.h"
#include "db/firebird/Transaction.h"
#include "sisocp/SisOCPAuxiliaryQueries.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace vediv;
using namespace vediv::sisocp;
using namespace vediv::sisocp::test;

namespace {

const QString Unica = QStringLiteral("1               ");

TSisOCPParametros firstSemester2026()
{
    TSisOCPParametros p = TSisOCPParametros::CriarPadrao();
    p.OrgaoNome = QStringLiteral("Prefeitura Municipal de São Tomé");
    p.PrefeitoNome = QStringLiteral("José D'Ávila");
    return p;
}

struct ProgressCall
{
    int position;
    int total;
    QString message;
};

struct ServiceRun
{
    std::unique_ptr<TSisOCPResultado> result;
    std::vector<ProgressCall> progress;
};

ServiceRun process(SisOCPDatabase &fixture, const TSisOCPParametros &params = firstSemester2026())
{
    ServiceRun run;
    TSisOCPService service(&fixture.db.database());
    run.result = service.Processar(params, [&run](int position, int total, const QString &message) {
        run.progress.push_back({position, total, message});
    });
    return run;
}

const TSisOCPItem *itemOf(const TSisOCPResultado &result, int nempg, int sub = 0)
{
    for (const auto &item : result.Itens())
        if (item->Nempg == nempg && item->Sub == sub)
            return item.get();
    return nullptr;
}

// A paid commitment of the first semester of 2026 with no sub-commitments.
Commitment paidCommitment(int pkemp, Date paidOn = Date::fromYmd(2026, 3, 10))
{
    Commitment c;
    c.pkemp = pkemp;
    c.nempg = pkemp;
    c.datae = Date::fromYmd(2026, 2, 1);
    c.vadem = Money::fromUnits(10000);
    c.vapag = Money::fromUnits(10000);
    c.venci = Date::fromYmd(2026, 3, 5);
    c.dtliq = Date::fromYmd(2026, 3, 1);
    c.dtpag = paidOn;
    return c;
}

std::unique_ptr<TSisOCPItem> item(int nempg, const char *recurso, const char *balco, const char *catec = "3.3.90.39")
{
    auto i = std::make_unique<TSisOCPItem>();
    i->Nempg = nempg;
    i->Recurso = QString::fromUtf8(recurso);
    i->Balco = QString::fromUtf8(balco);
    i->Catec = QString::fromUtf8(catec);
    i->Venci = Date::fromYmd(2026, 3, 1);
    return i;
}

std::vector<std::tuple<int, int, QString, int>> groupsOf(const TSisOCPItemList &items)
{
    std::vector<std::tuple<int, int, QString, int>> out;
    for (const auto &i : items) {
        EXPECT_EQ(i->SE, i->SEQ);
        out.emplace_back(i->Nempg, i->TI, i->VI, i->SE);
    }
    return out;
}

} // namespace

// ---- Without a connection or a row set -----------------------------------------------------

TEST(SisOCPService, WithoutConnectionTheRunFailsWithItsMessage)
{
    TSisOCPService service(nullptr);
    int calls = 0;
    const auto result = service.Processar(firstSemester2026(), [&calls](int, int, const QString &) { ++calls; });
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->Sucesso);
    EXPECT_EQ(result->MensagemErro, QStringLiteral("Conexão com o banco de dados não configurada no serviço SisOCP."));
    EXPECT_TRUE(result->Itens().empty());
    EXPECT_TRUE(result->LinhasArquivo().isEmpty());
    EXPECT_EQ(calls, 0);
}

TEST(SisOCPService, MissingOrClosedRowSetFails)
{
    SisOCPDatabase fixture;
    TSisOCPService service(&fixture.db.database());
    const auto missing = service.ProcessarComDataSet(nullptr, firstSemester2026(), {});
    EXPECT_FALSE(missing->Sucesso);
    EXPECT_EQ(missing->MensagemErro, QStringLiteral("DataSet não fornecido ou inativo."));

    firebird::Query closed(fixture.db.database(), QStringLiteral("SELECT * FROM DESPES"));
    const auto notOpen = service.ProcessarComDataSet(&closed, firstSemester2026(), {});
    EXPECT_FALSE(notOpen->Sucesso);
    EXPECT_EQ(notOpen->MensagemErro, QStringLiteral("DataSet não fornecido ou inativo."));
}

// ---- Extraction ----------------------------------------------------------------------------

TEST(SisOCPService, EmptyPeriodGivesTheHeaderOnlyAndOneProgressCall)
{
    SisOCPDatabase fixture;
    Commitment later = paidCommitment(1, Date::fromYmd(2026, 8, 10)); // second semester
    later.datae = Date::fromYmd(2026, 7, 15);
    later.dtliq = Date::fromYmd(2026, 7, 20);
    fixture.add(later);
    const ServiceRun run = process(fixture);
    ASSERT_TRUE(run.result->Sucesso) << run.result->MensagemErro.toStdString();
    EXPECT_TRUE(run.result->Itens().empty());
    ASSERT_EQ(run.result->LinhasArquivo().size(), 1);
    EXPECT_TRUE(
        run.result->LinhasArquivo()[0].startsWith(QStringLiteral("10000000000Prefeitura Municipal de São Tomé")));
    ASSERT_EQ(run.progress.size(), 1u);
    EXPECT_EQ(run.progress[0].position, 0);
    EXPECT_EQ(run.progress[0].total, 0);
    EXPECT_EQ(run.progress[0].message, QStringLiteral("Executando consulta do SisOCP no banco de dados..."));
}

TEST(SisOCPService, PaidCommitmentBecomesAFreeItemWithItsDerivedFields)
{
    SisOCPDatabase fixture;
    Commitment c = paidCommitment(7);
    c.numlic = 3;
    c.proc = "  PROC-7/2026 ";
    fixture.add(c);
    Commitment second = paidCommitment(8, Date::fromYmd(2026, 4, 2));
    second.licit = "dispensa de licitacao";
    second.vadem = Money::fromUnits(9000);
    second.vapag = Money::fromUnits(9000);
    second.docum = "Fatura";
    second.venci = nullptr;
    fixture.add(second);

    const ServiceRun run = process(fixture);
    ASSERT_TRUE(run.result->Sucesso) << run.result->MensagemErro.toStdString();
    ASSERT_EQ(run.result->Itens().size(), 2u);

    const TSisOCPItem *i = itemOf(*run.result, 7);
    ASSERT_TRUE(i);
    EXPECT_EQ(i->Recurso, u"R");
    EXPECT_EQ(i->Licit, u"CONCORRENCIA");
    EXPECT_EQ(i->NumLic, u"3");
    EXPECT_EQ(i->Proc, u"PROC-7/2026");
    EXPECT_EQ(i->Balco, u"01.110");
    EXPECT_EQ(i->Nome, u"Papelaria Central Ltda");
    EXPECT_EQ(i->Cnpj, u"12345678000195");
    EXPECT_FALSE(i->ErroCnpj);
    EXPECT_EQ(i->Datae, Date::fromYmd(2026, 2, 1));
    EXPECT_EQ(i->Vadem, Money::fromUnits(10000));
    EXPECT_EQ(i->Venci, Date::fromYmd(2026, 3, 5));
    EXPECT_EQ(i->DtPag, Date::fromYmd(2026, 3, 10));
    EXPECT_EQ(i->Sub, 0);
    EXPECT_EQ(i->Pkemp, u"7");
    EXPECT_EQ(i->Tipo, QStringLiteral("Licitação"));
    EXPECT_EQ(i->DataPagamento, u"10/03/2026");
    EXPECT_EQ(i->Pagamento, u"   ");
    EXPECT_EQ(i->Parcela, Unica);
    EXPECT_EQ(i->Documento, u"NOTA FISCAL");
    EXPECT_TRUE(i->Documento2.isEmpty());
    EXPECT_EQ(i->TI, 1);
    EXPECT_EQ(i->VI, u"N");
    EXPECT_EQ(i->PkViewLiq, 0);
    EXPECT_FALSE(i->DtLiq.isSet());

    const TSisOCPItem *dispensa = itemOf(*run.result, 8);
    ASSERT_TRUE(dispensa);
    EXPECT_EQ(dispensa->Tipo, u"Despesa");
    EXPECT_EQ(dispensa->Documento, u"FATURA");
    EXPECT_EQ(dispensa->Venci, Date::fromYmd(2026, 4, 2)); // no due date: the payment date

    ASSERT_EQ(run.progress.size(), 3u);
    EXPECT_EQ(run.progress[1].position, 1);
    EXPECT_EQ(run.progress[1].total, 2);
    EXPECT_EQ(run.progress[1].message, QStringLiteral("Carregando itens extraídos..."));
    EXPECT_EQ(run.progress[2].position, 2);
    EXPECT_EQ(run.progress[2].total, 2);

    EXPECT_EQ(run.result->LinhasArquivo().size(), 4); // header, group 1, two items of group 1
}

TEST(SisOCPService, OnlyTheEntitysCompaniesUnlessTheFilterIsEmpty)
{
    SisOCPDatabase fixture;
    fixture.add(paidCommitment(1));
    Commitment other = paidCommitment(2);
    other.ficha = 200; // company 2, not in CADCLI
    fixture.add(other);

    const ServiceRun filtered = process(fixture);
    ASSERT_TRUE(filtered.result->Sucesso);
    ASSERT_EQ(filtered.result->Itens().size(), 1u);
    EXPECT_EQ(filtered.result->Itens()[0]->Nempg, 1);

    TSisOCPParametros all = firstSemester2026();
    all.FiltroEmpresa = QStringLiteral("   ");
    EXPECT_EQ(process(fixture, all).result->Itens().size(), 2u);

    TSisOCPParametros withAnd = firstSemester2026();
    withAnd.FiltroEmpresa = QStringLiteral("DESDIS.EMPRESA = 2 and");
    const ServiceRun second = process(fixture, withAnd);
    ASSERT_EQ(second.result->Itens().size(), 1u);
    EXPECT_EQ(second.result->Itens()[0]->Nempg, 2);
}

TEST(SisOCPService, QualifiesByThresholdWithCategoryOrByModalityAndLeavesExcludedCategoriesOut)
{
    SisOCPDatabase fixture;
    const auto add = [&fixture](int pkemp, const char *licit, int value, FixtureValue catec) {
        Commitment c = paidCommitment(pkemp);
        c.licit = licit;
        c.vadem = Money::fromUnits(value);
        c.vapag = Money::fromUnits(value);
        c.catec = catec;
        fixture.add(c);
    };
    add(1, "DISPENSA", 9000, "3.3.90.30");          // above the threshold
    add(2, "DISPENSA", 8000, "3.3.90.30");          // not above
    add(3, "CARTA OBRA CONVITE", 100, "3.3.90.30"); // works invitation, any value
    add(4, "TOMADA DE PRECOS", 100, "4.4.90.51");
    add(5, "CONCORRENCIA", 90000, "3.1.90.11"); // personnel
    add(6, "CONCORRENCIA", 90000, "4.6.90.71"); // debt amortisation
    add(7, "pregao", 100, "3.3.90.30");

    const ServiceRun run = process(fixture);
    ASSERT_TRUE(run.result->Sucesso);
    std::vector<int> numbers;
    for (const auto &i : run.result->Itens())
        numbers.push_back(i->Nempg);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 4}));
}

// A procurement number 0 is how the suite records "no procurement": no process number either, so
// the commitment number fills it and the clerk is told.
TEST(SisOCPService, ProcessNumberFallbacksAreCountedOnlyWhenTheQueryHasNone)
{
    SisOCPDatabase fixture;
    Commitment none = paidCommitment(21);
    none.proc = nullptr;
    none.proclic = "";
    none.numlicmod = "   ";
    none.numlic = nullptr;
    fixture.add(none);
    Commitment zero = paidCommitment(22);
    zero.proc = " ";
    zero.numlic = 0;
    fixture.add(zero);
    Commitment procLic = paidCommitment(23);
    procLic.proc = nullptr;
    procLic.proclic = "  PL-9 ";
    fixture.add(procLic);
    Commitment numLic = paidCommitment(24);
    numLic.proc = nullptr;
    numLic.numlic = 40;
    fixture.add(numLic);
    Commitment zeroWithModality = paidCommitment(25);
    zeroWithModality.proc = nullptr;
    zeroWithModality.numlic = 0;
    zeroWithModality.numlicmod = "7/2026";
    fixture.add(zeroWithModality);

    const ServiceRun run = process(fixture);
    ASSERT_TRUE(run.result->Sucesso);
    EXPECT_EQ(run.result->QtdFallbackProcesso, 2);
    EXPECT_EQ(itemOf(*run.result, 21)->Proc, u"21");
    EXPECT_EQ(itemOf(*run.result, 22)->Proc, u"22");
    EXPECT_EQ(itemOf(*run.result, 24)->Proc, u"40");
    EXPECT_EQ(itemOf(*run.result, 25)->Proc, u"7/2026");
    EXPECT_EQ(itemOf(*run.result, 23)->Proc, u"PL-9");
    EXPECT_EQ(itemOf(*run.result, 23)->ProcLic, u"  PL-9 ");
}

TEST(SisOCPService, SupplierWithoutTaxDigitsStaysCountedButOutOfTheFile)
{
    SisOCPDatabase fixture;
    fixture.db.insert("DESFOR", {{"PK_DESFOR", 3}, {"CODIF", 3}, {"NOME", "Sem Documento"}, {"INSMF", "ISENTO"}});
    Commitment c = paidCommitment(31);
    c.codif = 3;
    fixture.add(c);

    const ServiceRun run = process(fixture);
    ASSERT_TRUE(run.result->Sucesso);
    ASSERT_EQ(run.result->Itens().size(), 1u);
    EXPECT_TRUE(run.result->Itens()[0]->ErroCnpj);
    EXPECT_TRUE(run.result->Itens()[0]->Cnpj.isEmpty());
    EXPECT_EQ(run.result->QtdErrosCnpj, 1);
    for (const QString &line : run.result->LinhasArquivo())
        EXPECT_FALSE(line.startsWith(QLatin1Char('3')));
}

// ---- The period's bounds -------------------------------------------------------------------

TEST(SisOCPService, PaymentsLateOnTheLastDayAreInTheFileAsPaid)
{
    SisOCPDatabase fixture;
    // Paid in the afternoon of the period's last day.
    Commitment lateOnLastDay = paidCommitment(41);
    lateOnLastDay.dtpag = at(2026, 6, 30, 15, 30);
    fixture.add(lateOnLastDay);
    // Paid at the first instant after the period: liquidated in it, so it is listed as unpaid.
    Commitment nextDay = paidCommitment(42);
    nextDay.datae = Date::fromYmd(2026, 6, 10);
    nextDay.dtpag = at(2026, 7, 1, 0, 0);
    fixture.add(nextDay);
    // A sub-commitment paid on the last evening.
    Commitment withSubs = paidCommitment(43);
    withSubs.subem = 1;
    withSubs.dtpag = nullptr;
    fixture.add(withSubs);
    fixture.add(SubCommitment{.pkDessub = 1,
                              .pkemp = 43,
                              .numsub = 1,
                              .datae = Date::fromYmd(2026, 6, 1),
                              .venci = Date::fromYmd(2026, 6, 20),
                              .dtpag = at(2026, 6, 30, 23, 59),
                              .vadem = Money::fromUnits(10000),
                              .vapag = Money::fromUnits(10000)});
    // Paid on the first day, at midnight.
    fixture.add(paidCommitment(44, Date::fromYmd(2026, 1, 1)));

    const ServiceRun run = process(fixture);
    ASSERT_TRUE(run.result->Sucesso) << run.result->MensagemErro.toStdString();
    ASSERT_EQ(run.result->Itens().size(), 4u);

    const TSisOCPItem *late = itemOf(*run.result, 41);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->DtPag, Date::fromYmd(2026, 6, 30));
    EXPECT_EQ(late->Pagamento, u"   ");
    EXPECT_EQ(late->DataPagamento, u"30/06/2026");

    const TSisOCPItem *unpaid = itemOf(*run.result, 42);
    ASSERT_TRUE(unpaid);
    EXPECT_FALSE(unpaid->DtPag.isSet());
    EXPECT_EQ(unpaid->Pagamento, u"NAO");
    EXPECT_EQ(unpaid->DataPagamento, QString(10, QLatin1Char(' ')));

    const TSisOCPItem *sub = itemOf(*run.result, 43, 1);
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->DtPag, Date::fromYmd(2026, 6, 30));

    ASSERT_TRUE(itemOf(*run.result, 44));
}

// A TIMESTAMP keeps ten-thousandths of a second: the period's end is the last of them.
TEST(SisOCPService, PaymentInTheLastTenThousandthOfThePeriodIsPaidInIt)
{
    SisOCPDatabase fixture;
    fixture.add(paidCommitment(45, Date::fromYmd(2026, 6, 30)));
    fixture.db.execute(QStringLiteral("UPDATE DESPES SET DTPAG = '2026-06-30 23:59:59.9995' WHERE PKEMP = 45"));

    const ServiceRun run = process(fixture);
    ASSERT_TRUE(run.result->Sucesso) << run.result->MensagemErro.toStdString();
    const TSisOCPItem *paid = itemOf(*run.result, 45);
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->DataPagamento, u"30/06/2026");
    EXPECT_EQ(paid->Pagamento, u"   ");
}

// Two payments of the same day without a due date: the due date is the payment's date-time, so
// the earlier hour comes first, whatever the commitment numbers say.
TEST(SisOCPService, SameDayPaymentsOrderByTheirTimeOfDay)
{
    SisOCPDatabase fixture;
    Commitment afternoon = paidCommitment(46);
    afternoon.venci = nullptr;
    afternoon.dtpag = at(2026, 3, 10, 15, 0);
    fixture.add(afternoon);
    Commitment morning = paidCommitment(47);
    morning.venci = nullptr;
    morning.dtpag = at(2026, 3, 10, 9, 0);
    fixture.add(morning);

    const ServiceRun run = process(fixture);
    ASSERT_TRUE(run.result->Sucesso) << run.result->MensagemErro.toStdString();
    ASSERT_EQ(run.result->Itens().size(), 2u);
    EXPECT_EQ(run.result->Itens()[0]->Nempg, 47);
    EXPECT_EQ(run.result->Itens()[1]->Nempg, 46);
    EXPECT_EQ(run.result->Itens()[0]->Venci, DateTime::fromQDateTime(at(2026, 3, 10, 9, 0)));
    // The file still shows the day alone.
    EXPECT_EQ(run.result->LinhasArquivo()[2].mid(166, 10), u"10/03/2026");
    EXPECT_EQ(run.result->LinhasArquivo()[3].mid(166, 10), u"10/03/2026");
}

TEST(SisOCPService, SubCommitmentWithPaymentDateButNoPaidValueIsListedUnpaid)
{
    SisOCPDatabase fixture;
    Commitment c = paidCommitment(45);
    c.subem = 1;
    c.dtpag = nullptr;
    c.vapag = nullptr;
    fixture.add(c);
    fixture.add(SubCommitment{.pkDessub = 1,
                              .pkemp = 45,
                              .numsub = 1,
                              .datae = Date::fromYmd(2026, 4, 1),
                              .venci = Date::fromYmd(2026, 4, 20),
                              .dtpag = Date::fromYmd(2026, 4, 18),
                              .vadem = Money::fromUnits(7000)});

    const ServiceRun run = process(fixture);
    ASSERT_TRUE(run.result->Sucesso) << run.result->MensagemErro.toStdString();
    ASSERT_EQ(run.result->Itens().size(), 1u);
    const TSisOCPItem &i = *run.result->Itens()[0];
    EXPECT_EQ(i.Sub, 1);
    EXPECT_EQ(i.Vadem, Money::fromUnits(7000));
    EXPECT_EQ(i.Venci, Date::fromYmd(2026, 4, 20));
    EXPECT_FALSE(i.DtPag.isSet());
    EXPECT_EQ(i.Pagamento, u"NAO");
    EXPECT_EQ(i.Parcela, QStringLiteral("0001\\0001       "));
}

// ---- Installments and invoices -------------------------------------------------------------

TEST(SisOCPService, SubCommitmentGetsItsInstallmentAndInvoiceNumber)
{
    SisOCPDatabase fixture;
    Commitment c = paidCommitment(50);
    c.subem = 1;
    c.dtpag = nullptr;
    c.docum = "Recibo";
    c.vadem = Money::fromUnits(50000);
    fixture.add(c);
    for (int n = 1; n <= 5; ++n) {
        const bool paid = n == 3 || n == 4 || n == 5;
        fixture.add(SubCommitment{.pkDessub = n,
                                  .pkemp = 50,
                                  .numsub = n,
                                  .numliq = n,
                                  .fkViewliq = n,
                                  .datae = Date::fromYmd(2025, 12, n),
                                  .venci = Date::fromYmd(2026, 2, n),
                                  .dtpag = paid ? FixtureValue(Date::fromYmd(2026, 2, 10 + n)) : FixtureValue(nullptr),
                                  .vadem = Money::fromUnits(10000),
                                  .vapag = paid ? FixtureValue(Money::fromUnits(10000)) : FixtureValue(nullptr)});
        fixture.db.insert("VIEWLIQ", {{"PK_VIEWLIQ", n}, {"FK_DESPES", 50}, {"PKEMP", 50}, {"NUMSUB", n}});
    }
    fixture.db.insert("NOTA", {{"PK_NOTA", 1}, {"PKEMP", 50}, {"NUMSUB", 3}, {"NOTA", "NFE-2026/0001234567"}});
    fixture.db.insert("NOTA", {{"PK_NOTA", 2}, {"PKEMP", 50}, {"NUMSUB", 4}, {"NOTA", "12345"}});

    const ServiceRun run = process(fixture);
    ASSERT_TRUE(run.result->Sucesso) << run.result->MensagemErro.toStdString();
    ASSERT_EQ(run.result->Itens().size(), 3u);

    const TSisOCPItem *third = itemOf(*run.result, 50, 3);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->Parcela, QStringLiteral("0003\\0005       "));
    EXPECT_EQ(third->Parcela.size(), 16);
    EXPECT_EQ(third->Documento2, u"0001234567");
    // The document kind follows the commitment's description, not the invoice.
    EXPECT_EQ(third->Documento, u"OUTROS");

    const TSisOCPItem *fourth = itemOf(*run.result, 50, 4);
    EXPECT_EQ(fourth->Parcela, QStringLiteral("0004\\0005       "));
    EXPECT_EQ(fourth->Documento2, u"12345");

    const TSisOCPItem *fifth = itemOf(*run.result, 50, 5);
    EXPECT_EQ(fifth->Parcela, QStringLiteral("0005\\0005       "));
    EXPECT_TRUE(fifth->Documento2.isEmpty());
}

TEST(SisOCPService, CarregarDadosAuxiliaresOnItsOwnAndWithoutConnection)
{
    SisOCPDatabase fixture;
    for (int n = 1; n <= 12; ++n)
        fixture.add(SubCommitment{.pkDessub = n, .pkemp = 60, .numsub = n});

    TSisOCPService service(&fixture.db.database());
    TSisOCPItem sub;
    sub.Pkemp = QStringLiteral("60");
    sub.Sub = 11;
    service.CarregarDadosAuxiliares(sub, nullptr);
    EXPECT_EQ(sub.Parcela, QStringLiteral("0011\\0012       "));
    EXPECT_TRUE(sub.Documento.isEmpty());
    EXPECT_TRUE(sub.Documento2.isEmpty());

    // One set of queries serves many items.
    SisOCPAuxiliaryQueries aux(fixture.db.database());
    for (int n = 1; n <= 12; ++n) {
        TSisOCPItem each;
        each.Pkemp = QStringLiteral("60");
        each.Sub = n;
        service.CarregarDadosAuxiliares(each, &aux);
        EXPECT_EQ(each.Parcela,
                  QString::number(n).rightJustified(4, QLatin1Char('0')) + QStringLiteral("\\0012       "));
    }

    TSisOCPItem whole;
    whole.Pkemp = QStringLiteral("60");
    whole.Parcela = QStringLiteral("stale");
    service.CarregarDadosAuxiliares(whole, &aux);
    EXPECT_EQ(whole.Parcela, Unica);

    TSisOCPService offline(nullptr);
    TSisOCPItem empty;
    empty.Sub = 3;
    offline.CarregarDadosAuxiliares(empty, nullptr);
    EXPECT_EQ(empty.Parcela, Unica);
    TSisOCPItem kept;
    kept.Parcela = QStringLiteral("0002\\0003       ");
    offline.CarregarDadosAuxiliares(kept, nullptr);
    EXPECT_EQ(kept.Parcela, QStringLiteral("0002\\0003       "));
}

TEST(SisOCPService, AuxiliaryQueriesSeeTheCallersOpenTransaction)
{
    SisOCPDatabase fixture;
    firebird::Database &database = fixture.db.database();
    firebird::Transaction open(database);
    // Rows the caller has written but not committed yet.
    firebird::Statement insert(database,
                               QStringLiteral("INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB) VALUES (:PK, 90, :N)"));
    for (int n = 1; n <= 2; ++n) {
        insert.setInt(u"PK", n);
        insert.setInt(u"N", n);
        insert.execute();
    }

    TSisOCPService service(&database);
    TSisOCPItem item;
    item.Pkemp = QStringLiteral("90");
    item.Sub = 2;
    service.CarregarDadosAuxiliares(item, nullptr);
    EXPECT_EQ(item.Parcela, QStringLiteral("0002\\0002       "));
    open.rollback();
}

TEST(SisOCPService, DocumentKindFromTheCommitmentsDescription)
{
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"NF", "NOTA FISCAL"}, {" nf-e 123 ", "NOTA FISCAL"},  {"Nota Fiscal", "NOTA FISCAL"},
        {"fatura", "FATURA"},  {"FATURA 12", "OUTROS"},        {"Recibo", "OUTROS"},
        {"", "OUTROS"},        {"CONFERENCIA", "NOTA FISCAL"}, {"INFORMATIVO", "NOTA FISCAL"}};
    for (const auto &[docum, kind] : cases)
        EXPECT_EQ(TSisOCPService::TipoDocumento(QString::fromUtf8(docum)), QString::fromUtf8(kind)) << docum;
}

// ---- Classification and sequence -----------------------------------------------------------

TEST(SisOCPService, YearDecidesHowFreeResourcesAreRecognised)
{
    const auto classify = [](int year) {
        TSisOCPItemList items;
        items.push_back(item(1, "V", "001.23")); // free in 2005 by its code
        items.push_back(item(2, "R", "01.110")); // free from 2006 by its resource type
        items.push_back(item(3, "r", "01.110"));
        items.push_back(item(4, "  ", "01.110")); // blank type counts as free from 2006
        items.push_back(item(5, " R", "01.110")); // untrimmed: not "R"
        TSisOCPService::ClassificarESequenciar(items, year, QStringLiteral("V"));
        std::vector<std::pair<int, int>> groups;
        for (const auto &i : items)
            groups.emplace_back(i->Nempg, i->TI);
        std::sort(groups.begin(), groups.end());
        return groups;
    };
    EXPECT_EQ(classify(2005), (std::vector<std::pair<int, int>>{{1, 1}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}));
    EXPECT_EQ(classify(2006), (std::vector<std::pair<int, int>>{{1, 3}, {2, 1}, {3, 1}, {4, 1}, {5, 4}}));
}

TEST(SisOCPService, GroupsFreeByCategoryAndLinkedByCodeInCodeOrder)
{
    TSisOCPItemList items;
    items.push_back(item(1, "V", "02.100"));
    items.push_back(item(2, "R", "01.110", "4.4.90.52"));
    items.push_back(item(3, "V", "01.500"));
    items.push_back(item(4, "R", "01.110", "3.3.90.39"));
    items.push_back(item(5, "V", " 01.500 "));
    items.push_back(item(6, "R", "01.110", ""));
    items.push_back(item(7, "R", "01.110", "5.1"));
    items.push_back(item(8, "V", "ab.1"));
    items.push_back(item(9, "V", "AB.1"));
    items.push_back(item(10, "V", "  "));
    TSisOCPService::ClassificarESequenciar(items, 2026, QStringLiteral("V"));

    // Equal keys keep the order the rows came in.
    EXPECT_EQ(groupsOf(items), (std::vector<std::tuple<int, int, QString, int>>{
                                   {10, 0, QString(), 1},
                                   {4, 1, QStringLiteral("N"), 1},
                                   {6, 1, QStringLiteral("N"), 2},
                                   {7, 1, QStringLiteral("N"), 3},
                                   {2, 2, QStringLiteral("N"), 1},
                                   {3, 3, QStringLiteral("S"), 1},
                                   {5, 3, QStringLiteral("S"), 2},
                                   {1, 4, QStringLiteral("S"), 1},
                                   {8, 5, QStringLiteral("S"), 1},
                                   {9, 5, QStringLiteral("S"), 2},
                               }));
}

TEST(SisOCPService, DueDateOrderBreaksTiesByPaymentThenCommitmentDateThenNumber)
{
    TSisOCPItemList items;
    const auto add = [&items](int nempg, Date venci, Date dtpag, Date datae) {
        auto i = item(nempg, "R", "01.110");
        i->Venci = venci;
        i->DtPag = dtpag;
        i->Datae = datae;
        items.push_back(std::move(i));
    };
    const Date d1 = Date::fromYmd(2026, 3, 1);
    const Date d2 = Date::fromYmd(2026, 3, 2);
    add(9, d2, d1, d1);
    add(8, d1, d2, d1);
    add(7, d1, d1, d2);
    add(6, d1, d1, d1);
    add(5, d1, Date(), d2); // unpaid before paid
    add(4, d1, d1, d1);
    TSisOCPService::ClassificarESequenciar(items, 2026, QStringLiteral("V"));
    std::vector<int> order;
    for (const auto &i : items)
        order.push_back(i->Nempg);
    EXPECT_EQ(order, (std::vector<int>{5, 4, 6, 7, 8, 9}));
    for (size_t n = 0; n < items.size(); ++n)
        EXPECT_EQ(items[n]->SE, int(n) + 1);
}

TEST(SisOCPService, CommitmentDatesThatDifferOnlyByTheHourOrderByIt)
{
    TSisOCPItemList items;
    const Date day = Date::fromYmd(2026, 3, 1);
    for (const auto &[nempg, hour] : {std::pair{1, 17}, std::pair{2, 8}, std::pair{3, 12}}) {
        auto i = item(nempg, "R", "01.110");
        i->Datae = DateTime::fromParts(day, hour * 3600 * DateTime::TicksPerSecond);
        items.push_back(std::move(i));
    }
    TSisOCPService::ClassificarESequenciar(items, 2026, QStringLiteral("V"));
    std::vector<int> order;
    for (const auto &i : items)
        order.push_back(i->Nempg);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
}

// Fewer than 17 items are sorted by insertion inside std::sort, stable by chance; from 17 on an
// unstable sort shows. Equal under every key, they keep the order they came in, under both criteria.
TEST(SisOCPService, ItemsEqualUnderEveryKeyKeepTheirOrder)
{
    for (const char *criterio : {"V", "I"}) {
        SCOPED_TRACE(criterio);
        TSisOCPItemList items;
        std::vector<QString> expected;
        for (int n = 0; n < 40; ++n) {
            auto i = item(70, "R", "01.110");
            i->Datae = Date::fromYmd(2026, 2, 1);
            i->DtPag = Date::fromYmd(2026, 3, 2);
            i->PkViewLiq = 5;
            i->DtLiq = Date::fromYmd(2026, 2, 20);
            i->Pkemp = QString::number(1000 + (n * 7919) % 40); // arrival order unrelated to any key
            expected.push_back(i->Pkemp);
            items.push_back(std::move(i));
        }
        TSisOCPService::ClassificarESequenciar(items, 2026, QString::fromLatin1(criterio));
        std::vector<QString> order;
        for (const auto &i : items)
            order.push_back(i->Pkemp);
        EXPECT_EQ(order, expected);
        EXPECT_EQ(items.back()->SE, 40);
    }
}

TEST(SisOCPService, LiquidationOrderUsesLiquidationKeysFromARowSetThatHasThem)
{
    SisOCPDatabase fixture;
    // Rows shaped like the extraction's, with PK_VIEWLIQ and DTLIQ and without proclic/numlicmod.
    const auto row = [](int nempg, const char *venci, int pkViewLiq, const char *dtliq) {
        return QStringLiteral("SELECT CAST('R' AS VARCHAR(1)) AS RECURSO, 'CONCORRENCIA' AS licit, "
                              "CAST(NULL AS INTEGER) AS numlic, CAST(NULL AS VARCHAR(20)) AS PROC, "
                              "'01.110' AS BALCO, 'Fornecedor' AS nome, '11.111.111/0001-11' AS INSMF, 'NF' AS docum, "
                              "%1 AS nempg, DATE '2026-01-05' AS datae, CAST(100 AS NUMERIC(15,2)) AS VADEM, "
                              "DATE '%2' AS venci, CAST(NULL AS DATE) AS DTPAG, 0 AS SUBEM, 0 AS sub, "
                              "'3.3.90.39' AS catec, CAST(NULL AS DATE) AS DTJUS, '%1' AS pkemp, "
                              "CAST(%3 AS BIGINT) AS PK_VIEWLIQ, DATE '%4' AS DTLIQ FROM RDB$DATABASE ")
            .arg(nempg)
            .arg(QString::fromUtf8(venci))
            .arg(pkViewLiq)
            .arg(QString::fromUtf8(dtliq));
    };
    firebird::Query rows(fixture.db.database(), row(1, "2026-03-01", 30, "2026-02-03") + QStringLiteral("UNION ALL ")
                                                    + row(2, "2026-03-02", 10, "2026-02-01")
                                                    + QStringLiteral("UNION ALL ")
                                                    + row(3, "2026-03-03", 20, "2026-02-02"));
    rows.open();

    TSisOCPService service(&fixture.db.database());
    TSisOCPParametros params = firstSemester2026();
    params.CronoOrdem = QStringLiteral("i");
    const auto byLiquidation = service.ProcessarComDataSet(&rows, params, {});
    ASSERT_TRUE(byLiquidation->Sucesso) << byLiquidation->MensagemErro.toStdString();
    std::vector<std::pair<int, qint64>> order;
    for (const auto &i : byLiquidation->Itens())
        order.emplace_back(i->Nempg, i->PkViewLiq);
    EXPECT_EQ(order, (std::vector<std::pair<int, qint64>>{{2, 10}, {3, 20}, {1, 30}}));
    EXPECT_EQ(byLiquidation->Itens()[0]->DtLiq, Date::fromYmd(2026, 2, 1));
    EXPECT_EQ(byLiquidation->QtdFallbackProcesso, 3);
    EXPECT_EQ(byLiquidation->Itens()[0]->Proc, u"2");

    params.CronoOrdem = QStringLiteral("V");
    const auto byDueDate = service.ProcessarComDataSet(&rows, params, {});
    std::vector<int> dueOrder;
    for (const auto &i : byDueDate->Itens())
        dueOrder.push_back(i->Nempg);
    EXPECT_EQ(dueOrder, (std::vector<int>{1, 2, 3}));
}

// The extraction carries no liquidation keys, so the criterion cannot show in the file of a run;
// whether a run without one asks the entity's settings shows in a database where that setting
// cannot be read: the failure reaches the caller exactly when the run asked.
TEST(SisOCPService, ARunWithoutACriterionAsksTheEntitysSettings)
{
    SisOCPDatabase fixture("I");
    fixture.add(paidCommitment(91));
    fixture.db.execute(QStringLiteral("ALTER TABLE CADCLI DROP CRONO_ORDEM"));
    TSisOCPService service(&fixture.db.database());
    const std::pair<const char *, bool> cases[] = {{"", true}, {" ", true}, {"V", false}, {"I", false}};
    for (const auto &[criterio, asks] : cases) {
        SCOPED_TRACE(std::string("criterion \"") + criterio + "\"");
        TSisOCPParametros params = firstSemester2026();
        params.CronoOrdem = QString::fromLatin1(criterio);
        if (asks) {
            EXPECT_THROW(service.Processar(params, {}), Exception);
        } else {
            const auto result = service.Processar(params, {});
            EXPECT_TRUE(result->Sucesso) << result->MensagemErro.toStdString();
            EXPECT_EQ(result->Itens().size(), 1u);
        }
    }
}

TEST(SisOCPService, TwoRunsGiveTheSameFile)
{
    SisOCPDatabase fixture;
    // Same due date, payment date, commitment date and number in both: only the supplier differs.
    for (int pkemp : {71, 72, 73}) {
        Commitment c = paidCommitment(pkemp);
        c.nempg = 70;
        c.codif = pkemp == 72 ? 2 : 1;
        fixture.add(c);
    }
    const ServiceRun first = process(fixture);
    const ServiceRun second = process(fixture);
    ASSERT_TRUE(first.result->Sucesso);
    EXPECT_EQ(first.result->LinhasArquivo().size(), 5);
    EXPECT_EQ(first.result->LinhasArquivo(), second.result->LinhasArquivo());
}

// ---- Failures during the rows --------------------------------------------------------------

TEST(SisOCPService, FailureWhileBuildingLinesGivesNoLinesAndKeepsTheItems)
{
    SisOCPDatabase fixture;
    fixture.add(paidCommitment(81));
    Commitment huge = paidCommitment(82);
    huge.vadem = Money::fromUnits(1000000000000LL);
    huge.vapag = Money::fromUnits(1000000000000LL);
    fixture.add(huge);

    const ServiceRun run = process(fixture);
    EXPECT_FALSE(run.result->Sucesso);
    EXPECT_TRUE(run.result->MensagemErro.contains(QStringLiteral("excede o tamanho do campo de valor")))
        << run.result->MensagemErro.toStdString();
    EXPECT_TRUE(run.result->LinhasArquivo().isEmpty());
    EXPECT_EQ(run.result->Itens().size(), 2u);
}

TEST(SisOCPService, FailureWhileReadingARowKeepsTheItemsReadBefore)
{
    SisOCPDatabase fixture;
    const QString good = QStringLiteral(
        "SELECT 'R' AS RECURSO, 'CONCORRENCIA' AS licit, '' AS numlic, 'P' AS PROC, '01.110' AS BALCO, "
        "'F' AS nome, '1' AS INSMF, 'NF' AS docum, CAST('%1' AS VARCHAR(5)) AS nempg, DATE '2026-01-05' AS datae, 100 AS VADEM, "
        "DATE '2026-03-01' AS venci, CAST(NULL AS DATE) AS DTPAG, 0 AS SUBEM, 0 AS sub, '3.3' AS catec, "
        "CAST(NULL AS DATE) AS DTJUS, '1' AS pkemp FROM RDB$DATABASE ");
    firebird::Query rows(fixture.db.database(),
                         good.arg(QStringLiteral("1")) + QStringLiteral("UNION ALL ") + good.arg(QStringLiteral("x2")));
    rows.open();

    TSisOCPService service(&fixture.db.database());
    std::vector<std::pair<int, int>> progress;
    const auto result =
        service.ProcessarComDataSet(&rows, firstSemester2026(), [&progress](int n, int total, const QString &) {
            progress.emplace_back(n, total);
        });
    EXPECT_FALSE(result->Sucesso);
    EXPECT_FALSE(result->MensagemErro.isEmpty());
    ASSERT_EQ(result->Itens().size(), 1u);
    EXPECT_EQ(result->Itens()[0]->Nempg, 1);
    EXPECT_TRUE(result->LinhasArquivo().isEmpty());
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
}
