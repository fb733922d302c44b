// The SisADI service on real embedded Firebird databases with the suite's schema: the advances query
// as the suite sends it, its period bounds, and the file built from what it returns.
#include "AdvanceFixture.h"
#include "QStringPrinter.h"

#include "FixtureDatabase.h"
#include "TestFiles.h"
#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "db/firebird/Query.h"
#include "sisadi/DataSetRowSource.h"
#include "sisadi/SisADIService.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iterator>
#include <tuple>
#include <vector>

using namespace vediv;
using namespace vediv::sisadi;
using vediv::sisadi::test::AdvanceFixture;
using vediv::test::FixtureDatabase;

using vediv::testing::readAll;

namespace {

using Call = std::tuple<int, int, QString>;

// Fixed clock handed to the service; the header's seventh field in every expected line,
// 05/01/2027, is this date as day/month/year, so the expected text does not depend on the real
// date.
Date goldenDay()
{
    return Date::fromYmd(2027, 1, 5);
}

// Starts from CriarPadrao's defaults, whose period the tests treat as the year 2026: payments
// dated 2025-12-31 and 2027-01-01 are expected out. The spaces around Elaborador check that the
// header trims it to "José Elaborador".
TSisADIParametros params2026()
{
    TSisADIParametros p = TSisADIParametros::CriarPadrao();
    p.OrgaoCodigo = QStringLiteral("Prefeitura Municipal de Itu");
    p.Elaborador = QStringLiteral("  José Elaborador ");
    p.Responsavel = QStringLiteral("Ana Responsável");
    return p;
}

// Lists the result's items by commitment number, in the order the service produced them, so a test
// can check both which advances were selected and their sort order in one comparison.
QStringList nempgs(const TSisADIResultado &result)
{
    QStringList out;
    for (const auto &item : result.Itens())
        out << item->Nempg;
    return out;
}

// Each test gets a fresh FixtureDatabase, an AdvanceFixture that writes rows into it, and a log of
// every progress callback the service made.
class SisADIServiceTest : public ::testing::Test
{
protected:
    // One test changes the global decimal and thousand separators; restoring the copy taken at
    // construction keeps that change from leaking into later tests.
    void TearDown() override { formatSettings() = savedSettings; }

    // Runs the full path (service query, then processing) against the fixture database with the
    // fixed clock, appending each progress call to calls as a (position, total, message) tuple.
    std::unique_ptr<TSisADIResultado> processar(const TSisADIParametros &p = params2026())
    {
        TSisADIService service(&db.database(), [] { return goldenDay(); });
        return service.Processar(p, [this](int position, int total, const QString &message) {
            calls.emplace_back(position, total, message);
        });
    }

    // The one advance line of a run with a single valid advance.
    QString onlyLine()
    {
        const auto result = processar();
        EXPECT_TRUE(result->Sucesso) << qPrintable(result->MensagemErro);
        EXPECT_EQ(result->LinhasArquivo().size(), 2);
        return result->LinhasArquivo().value(1);
    }

    // Members initialise in declaration order: the settings are saved before any test body can
    // change them, and db exists before rows, which keeps a reference to it.
    FormatSettings savedSettings = formatSettings();
    FixtureDatabase db;
    AdvanceFixture rows{db};
    std::vector<Call> calls;
};

// Without a database the service fails up front: a fixed message, no file lines, and not even the
// query's progress announcement.
TEST_F(SisADIServiceTest, WithoutConnectionIsAFailedResultAndNoCallback)
{
    TSisADIService service(nullptr);
    bool called = false;
    const auto result = service.Processar(params2026(), [&](int, int, const QString &) { called = true; });

    EXPECT_FALSE(result->Sucesso);
    EXPECT_EQ(result->MensagemErro,
              QStringLiteral("Conexão com o banco de dados não informada para o serviço SisADI."));
    EXPECT_TRUE(result->LinhasArquivo().isEmpty());
    EXPECT_FALSE(called);
}

TEST_F(SisADIServiceTest, YearWithoutAdvancesGivesTheHeaderAlone)
{
    // An empty year still yields a file: the header alone, with count 0 and total 0.00.
    const auto result = processar();

    ASSERT_TRUE(result->Sucesso) << qPrintable(result->MensagemErro);
    EXPECT_EQ(result->LinhasArquivo(),
              QStringList{QStringLiteral(
                  "Prefeitura Municipal de Itu,2026,José Elaborador,Ana Responsável,0,0.00,05/01/2027,SisAdi")});
    EXPECT_EQ(result->TotalRegistros, 0);
    EXPECT_EQ(result->TotalInconsistencias, 0);
    EXPECT_EQ(result->ValorTotal, Money());
    EXPECT_TRUE(result->Itens().empty());
    // No rows: the query's announcement only, no per-row progress.
    EXPECT_EQ(calls, (std::vector<Call>{{0, 0, QStringLiteral("Consultando adiantamentos no banco de dados...")}}));
}

TEST_F(SisADIServiceTest, OnlyPositivePaymentsOfAdvancesWithinThePeriod)
{
    // Of everything set up below, only commitment 1 is expected: zero and negative payments,
    // payments outside 2026, the commitment given "OR" and the commitment with no payment all stay
    // out, so the total is just its 100.
    rows.advance(1, 100, AdvanceFixture::at(2026, 3, 1));
    rows.advance(2, 0, AdvanceFixture::at(2026, 3, 2));                 // nothing paid
    rows.advance(3, -50, AdvanceFixture::at(2026, 3, 3));               // reversal
    rows.advance(4, 100, AdvanceFixture::at(2025, 12, 31, 23, 59, 59)); // last year
    rows.advance(5, 100, AdvanceFixture::at(2027, 1, 1));               // next year
    rows.supplier(6000, QStringLiteral("Ordinário"), QStringLiteral("123.456.789-09"));
    rows.commitment(6, 6000, QStringLiteral("3.3.90.30"), QStringLiteral("OR")); // not an advance
    rows.payment({6, 0, 100, AdvanceFixture::at(2026, 3, 6)});
    rows.commitment(7, std::nullopt); // an advance never paid

    const auto result = processar();

    ASSERT_TRUE(result->Sucesso) << qPrintable(result->MensagemErro);
    EXPECT_EQ(nempgs(*result), QStringList{QStringLiteral("1")});
    EXPECT_EQ(result->ValorTotal, Money::fromUnits(100));
}

// Payment dates are TIMESTAMP columns: the last day of the period counts whole, the day after not at all.
TEST_F(SisADIServiceTest, PeriodBoundsTakeWholeDays)
{
    struct Case
    {
        const char *name;
        QDateTime dtpag;
        bool inside;
    };
    // Commitment numbers follow array order, so the four cases marked inside are commitments 1 to
    // 4 and the two outside are 5 and 6.
    const Case cases[] = {
        {"first day at midnight", AdvanceFixture::at(2026, 4, 1), true},
        {"last day at midnight", AdvanceFixture::at(2026, 4, 30), true},
        {"last day in the afternoon", AdvanceFixture::at(2026, 4, 30, 16, 45), true},
        {"last day's last millisecond", AdvanceFixture::at(2026, 4, 30, 23, 59, 59, 999), true},
        {"day before, late", AdvanceFixture::at(2026, 3, 31, 23, 59, 59, 999), false},
        {"day after, midnight", AdvanceFixture::at(2026, 5, 1), false},
    };
    int nempg = 0;
    QStringList expected;
    for (const Case &c : cases) {
        // Each case is its own advance of 10, so the header total below counts exactly the cases
        // found inside.
        rows.advance(++nempg, 10, c.dtpag);
        if (c.inside)
            expected << QString::number(nempg);
    }

    TSisADIParametros april = params2026();
    april.DataInicial = Date::fromYmd(2026, 4, 1);
    april.DataFinal = Date::fromYmd(2026, 4, 30);
    const auto result = processar(april);

    ASSERT_TRUE(result->Sucesso) << qPrintable(result->MensagemErro);
    EXPECT_EQ(nempgs(*result), expected);
    // Four inside cases of 10 each give the header's count 4 and total 40.00.
    EXPECT_EQ(result->LinhasArquivo().value(0),
              QStringLiteral("Prefeitura Municipal de Itu,2026,José Elaborador,Ana Responsável,4,40.00,05/01/2027,"
                             "SisAdi"));
    // Every selected payment must fall in April, whatever its time of day.
    for (const auto &item : result->Itens())
        EXPECT_EQ(item->DtPag.month(), 4) << qPrintable(item->Nempg);
}

// Where the payments view keeps DTPAG as a DATE, the same bounds take the same days.
TEST_F(SisADIServiceTest, PeriodBoundsOnADatePaymentColumn)
{
    // Replaces the suite's VIEWVAPAG with a table whose DTPAG is a DATE; the columns are the ones
    // AdvanceFixture writes, so rows.advance still works on it.
    db.execute(QStringLiteral("DROP TABLE VIEWVAPAG"));
    db.execute(
        QStringLiteral("CREATE TABLE VIEWVAPAG (PK_VIEWVAPAG INTEGER NOT NULL PRIMARY KEY, PKEMP INTEGER NOT NULL,"
                       " NEMPG INTEGER, NUMSUB INTEGER, VAPAG DOUBLE PRECISION, DTPAG DATE, DB INTEGER)"));
    rows.advance(1, 10, AdvanceFixture::at(2026, 3, 31));
    rows.advance(2, 10, AdvanceFixture::at(2026, 4, 1));
    rows.advance(3, 10, AdvanceFixture::at(2026, 4, 30));
    rows.advance(4, 10, AdvanceFixture::at(2026, 5, 1));

    TSisADIParametros april = params2026();
    april.DataInicial = Date::fromYmd(2026, 4, 1);
    april.DataFinal = Date::fromYmd(2026, 4, 30);
    const auto result = processar(april);

    ASSERT_TRUE(result->Sucesso) << qPrintable(result->MensagemErro);
    // March 31 and May 1 fall outside; the first and last days of April are both in.
    EXPECT_EQ(nempgs(*result), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
}

// A period without its dates selects nothing rather than everything.
TEST_F(SisADIServiceTest, PeriodWithoutDatesSelectsNothing)
{
    rows.advance(1, 10, AdvanceFixture::at(2026, 3, 31));
    // Clears one bound per pass, the other keeping its default; Date() is a null date.
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "no first day" : "no last day");
        TSisADIParametros p = params2026();
        (first ? p.DataInicial : p.DataFinal) = Date();

        const auto result = processar(p);

        ASSERT_TRUE(result->Sucesso) << qPrintable(result->MensagemErro);
        EXPECT_TRUE(result->Itens().empty());
        // Even with an advance in the table, the file is the header alone.
        EXPECT_EQ(result->LinhasArquivo().size(), 1);
    }
}

TEST_F(SisADIServiceTest, OrderedByPaymentDateThenCommitment)
{
    // Commitments 20 and 30 share a payment date, so their order comes from the commitment number:
    // 40 (January), 20, 30 (May 2), then 10 (July).
    rows.advance(30, 1, AdvanceFixture::at(2026, 5, 2));
    rows.advance(20, 1, AdvanceFixture::at(2026, 5, 2));
    rows.advance(10, 1, AdvanceFixture::at(2026, 7, 1));
    rows.advance(40, 1, AdvanceFixture::at(2026, 1, 15));

    const auto result = processar();

    ASSERT_TRUE(result->Sucesso) << qPrintable(result->MensagemErro);
    EXPECT_EQ(nempgs(*result),
              (QStringList{QStringLiteral("40"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("10")}));
}

// Advances whose supplier has no usable CPF/CNPJ stay out of the file but in the header's count and total.
TEST_F(SisADIServiceTest, SuppliersWithoutDocumentAreListedAndCounted)
{
    // Five kinds of document: NULL, empty, a word with no digits, punctuation only, and a valid
    // CNPJ.
    rows.supplier(1, QStringLiteral("Sem Documento"), std::nullopt);
    rows.supplier(2, QStringLiteral("Documento Vazio"), QString());
    rows.supplier(3, QStringLiteral("Isento de Inscrição"), QStringLiteral("ISENTO"));
    rows.supplier(4, QStringLiteral("Só Pontuação"), QStringLiteral(" ./- "));
    rows.supplier(5, QStringLiteral("Com CNPJ"), QStringLiteral("12.345.678/0001-90"));
    rows.commitment(101, 1);
    rows.commitment(102, 2);
    rows.commitment(103, 3);
    rows.commitment(104, 4);
    rows.commitment(105, std::nullopt); // no supplier at all
    rows.commitment(106, 999);          // names a supplier that does not exist
    rows.commitment(107, 5);
    // Each payment is 10.25 on February 1 to 7 in commitment order, so the query returns them as
    // 101 to 107.
    for (int nempg = 101; nempg <= 107; ++nempg)
        rows.payment({nempg, 0, 10.25, AdvanceFixture::at(2026, 2, nempg - 100)});

    const auto result = processar();

    ASSERT_TRUE(result->Sucesso) << qPrintable(result->MensagemErro);
    // Commitments 105 and 106 find no supplier row, so their entries end with an empty supplier
    // name.
    EXPECT_EQ(result->ListaErros(), (QStringList{
                                        QStringLiteral("Empenho: 101 - Fornecedor Sem Documento"),
                                        QStringLiteral("Empenho: 102 - Fornecedor Documento Vazio"),
                                        QStringLiteral("Empenho: 103 - Fornecedor Isento de Inscrição"),
                                        QStringLiteral("Empenho: 104 - Fornecedor Só Pontuação"),
                                        QStringLiteral("Empenho: 105 - Fornecedor "),
                                        QStringLiteral("Empenho: 106 - Fornecedor "),
                                    }));
    // The six inconsistencies are counted while only commitment 107 counts as a written record.
    EXPECT_EQ(result->TotalInconsistencias, 6);
    EXPECT_EQ(result->TotalRegistros, 1);
    ASSERT_EQ(result->LinhasArquivo().size(), 2);
    // The header still counts all seven advances and sums them: 7 × 10.25 = 71.75.
    EXPECT_TRUE(result->LinhasArquivo()[0].contains(QStringLiteral(",7,71.75,")))
        << qPrintable(result->LinhasArquivo()[0]);
    // Fields: commitment number twice, category digits, document digits only, name, amount,
    // payment day/month, and the payment day/month again in the last field since 107 has no
    // accountability.
    EXPECT_EQ(result->LinhasArquivo()[1], QStringLiteral("107,107,339030,12345678000190,Com CNPJ,10.25,07/02,07/02"));
    // Itens keeps every advance read, valid or not; an invalid one has no formatted line.
    ASSERT_EQ(result->Itens().size(), 7u);
    EXPECT_FALSE(result->Itens()[0]->Valido);
    EXPECT_TRUE(result->Itens()[0]->LinhaFormatada.isEmpty());
    EXPECT_TRUE(result->Itens()[6]->Valido);
}

TEST_F(SisADIServiceTest, AccountabilityDateOrPaymentDate)
{
    struct Case
    {
        const char *name;
        bool record;
        QDateTime dtprestacao;
        QString lastField;
    };
    const Case cases[] = {
        {"no accountability record", false, {}, QStringLiteral("10/03")},
        {"record without a date", true, {}, QStringLiteral("10/03")},
        {"date at midnight", true, AdvanceFixture::at(2026, 4, 20), QStringLiteral("20/04")},
        {"date with a time of day", true, AdvanceFixture::at(2026, 5, 2, 17, 30), QStringLiteral("02/05")},
        {"date in the next year", true, AdvanceFixture::at(2027, 1, 31), QStringLiteral("31/01")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reuses commitment 1, so all four tables are emptied before its rows are
        // written again.
        db.execute(QStringLiteral("DELETE FROM DESPESAD"));
        db.execute(QStringLiteral("DELETE FROM VIEWVAPAG"));
        db.execute(QStringLiteral("DELETE FROM DESPES"));
        db.execute(QStringLiteral("DELETE FROM DESFOR"));
        rows.advance(1, 80, AdvanceFixture::at(2026, 3, 10, 9, 15));
        if (c.record)
            rows.accountability(1, c.dtprestacao);

        // The last field is the latest accountability date as day/month, with the time dropped and
        // the year left out; without a record or a date it falls back to the payment date 10/03.
        EXPECT_EQ(onlyLine(), QStringLiteral("1,1,339030,12345678909,Fornecedor 1,80.00,10/03,") + c.lastField);
    }
}

// An advance accounted for in parts (or registered twice) has several accountability records; it is
// still one advance: one line, counted and summed once, showing its latest accountability date.
TEST_F(SisADIServiceTest, SeveralAccountabilityRecordsGiveOneLineWithTheLatestDate)
{
    // Advance 1 has four records, the latest June 2 and one without a date; advance 2 has only
    // dateless records and so shows its payment date 11/03. The header totals 80 + 20 = 100.
    rows.advance(1, 80, AdvanceFixture::at(2026, 3, 10, 9, 15));
    rows.accountability(1, AdvanceFixture::at(2026, 4, 20));
    rows.accountability(1, AdvanceFixture::at(2026, 6, 2, 8, 0));
    rows.accountability(1, {});
    rows.accountability(1, AdvanceFixture::at(2026, 5, 15));
    rows.advance(2, 20, AdvanceFixture::at(2026, 3, 11));
    rows.accountability(2, {});
    rows.accountability(2, {});

    const auto result = processar();

    ASSERT_TRUE(result->Sucesso) << qPrintable(result->MensagemErro);
    EXPECT_EQ(result->LinhasArquivo(),
              (QStringList{QStringLiteral("Prefeitura Municipal de Itu,2026,José Elaborador,Ana Responsável,2,100.00,"
                                          "05/01/2027,SisAdi"),
                           QStringLiteral("1,1,339030,12345678909,Fornecedor 1,80.00,10/03,02/06"),
                           QStringLiteral("2,2,339030,12345678909,Fornecedor 2,20.00,11/03,11/03")}));
    EXPECT_EQ(result->TotalRegistros, 2);
    EXPECT_EQ(result->ValorTotal, Money::fromUnits(100));
}

// A TIMESTAMP keeps ten-thousandths of a second: the period's end is the last of them.
TEST_F(SisADIServiceTest, PaymentInTheLastTenThousandthOfThePeriodIsIn)
{
    rows.advance(1, 10, AdvanceFixture::at(2026, 12, 31));
    rows.advance(2, 10, AdvanceFixture::at(2026, 12, 31));
    rows.advance(3, 10, AdvanceFixture::at(2027, 1, 1));
    // The fixture's times stop at milliseconds, so SQL sets the ten-thousandths directly; both
    // values land after the period's last whole millisecond but before midnight.
    db.execute(QStringLiteral("UPDATE VIEWVAPAG SET DTPAG = '2026-12-31 23:59:59.9995' WHERE NEMPG = 1"));
    db.execute(QStringLiteral("UPDATE VIEWVAPAG SET DTPAG = '2026-12-31 23:59:59.9999' WHERE NEMPG = 2"));

    const auto result = processar();

    ASSERT_TRUE(result->Sucesso) << qPrintable(result->MensagemErro);
    EXPECT_EQ(nempgs(*result), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(SisADIServiceTest, CategoryDigitsCutToSix)
{
    struct Case
    {
        const char *catec;
        const char *element;
    };
    // Digits are kept and cut to the first six: "3.3.90.30.01" gives 339030301, cut to 339030;
    // "3.3.9" is shorter and stays 339; an empty category stays empty.
    const Case cases[] = {
        {"3.3.90.30.01", "339030"}, {"3.3.90.39", "339039"},   {"33903901", "339039"},
        {"3.3.9", "339"},           {" 4.4.90.52 ", "449052"}, {"", ""},
    };
    int nempg = 0;
    for (const Case &c : cases) {
        ++nempg;
        // One advance per case, paid on June 1, 2, … in case order, so file line i+1 belongs to
        // case i.
        rows.advance(nempg, 1, AdvanceFixture::at(2026, 6, nempg), QString::fromUtf8(c.catec));
    }

    const auto result = processar();

    ASSERT_TRUE(result->Sucesso) << qPrintable(result->MensagemErro);
    ASSERT_EQ(result->LinhasArquivo().size(), qsizetype(std::size(cases)) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].catec);
        // Field 2 (the third comma-separated field) is the category.
        EXPECT_EQ(result->LinhasArquivo()[qsizetype(i) + 1].section(QLatin1Char(','), 2, 2),
                  QString::fromUtf8(cases[i].element));
    }
}

// VIEWVAPAG keeps the amount as a floating-point value; the file has it to the cent with a point.
TEST_F(SisADIServiceTest, AmountsWithPointAndTwoDecimalsWhateverTheSettings)
{
    // Switches the global settings to a decimal comma and a thousands point; the file's amounts
    // must ignore both.
    formatSettings().decimalSeparator = QLatin1Char(',');
    formatSettings().thousandSeparator = QLatin1Char('.');
    rows.advance(1, 1234.5, AdvanceFixture::at(2026, 1, 2));
    rows.advance(2, 1000000, AdvanceFixture::at(2026, 1, 3));
    // 0.1 and 0.2 cannot be stored exactly as doubles, yet each must come out as an exact cent
    // amount.
    rows.advance(3, 0.1, AdvanceFixture::at(2026, 1, 4));
    rows.advance(4, 0.2, AdvanceFixture::at(2026, 1, 5));

    const auto result = processar();

    ASSERT_TRUE(result->Sucesso) << qPrintable(result->MensagemErro);
    QStringList amounts;
    for (qsizetype i = 1; i < result->LinhasArquivo().size(); ++i)
        amounts << result->LinhasArquivo()[i].section(QLatin1Char(','), 5, 5);
    EXPECT_EQ(amounts, (QStringList{QStringLiteral("1234.50"), QStringLiteral("1000000.00"), QStringLiteral("0.10"),
                                    QStringLiteral("0.20")}));
    // 1234.50 + 1000000.00 + 0.10 + 0.20 = 1001234.80; the raw value is that total times 10,000.
    EXPECT_EQ(result->ValorTotal, Money::fromRaw(10012348000));
    // The header's sixth field is the total, in the same point-and-two-decimals form.
    EXPECT_EQ(result->LinhasArquivo()[0].section(QLatin1Char(','), 5, 5), QStringLiteral("1001234.80"));
}

TEST_F(SisADIServiceTest, OptionalColumnsOfTheAdvancesQueryAreRead)
{
    // The fourth argument fills the supplier's Inest, which only this test and the next read.
    rows.supplier(7, QStringLiteral("Posto"), QStringLiteral("12.345.678/0001-90"), QStringLiteral("123.456.789.110"));
    rows.commitment(55, 7);
    rows.payment({55, 3, 42, AdvanceFixture::at(2026, 8, 8)});
    rows.accountability(55, AdvanceFixture::at(2026, 9, 9));

    const auto result = processar();

    ASSERT_TRUE(result->Sucesso) << qPrintable(result->MensagemErro);
    ASSERT_EQ(result->Itens().size(), 1u);
    // Item fields hold the column values as read: Insmf keeps its punctuation, DtPag and Ate are
    // dates.
    const TSisADIItem &item = *result->Itens()[0];
    EXPECT_EQ(item.Nempg, QStringLiteral("55"));
    EXPECT_EQ(item.Numsub, 3);
    EXPECT_EQ(item.Nome, QStringLiteral("Posto"));
    EXPECT_EQ(item.Insmf, QStringLiteral("12.345.678/0001-90"));
    EXPECT_EQ(item.Inest, QStringLiteral("123.456.789.110"));
    EXPECT_EQ(item.Vadem, Money::fromUnits(42));
    EXPECT_EQ(item.DtPag, Date::fromYmd(2026, 8, 8));
    EXPECT_EQ(item.Catec, QStringLiteral("3.3.90.30"));
    EXPECT_EQ(item.Ate, Date::fromYmd(2026, 9, 9));
    EXPECT_TRUE(item.Valido);
}

// A row set of our own query without numsub, inest and ate goes through the same processing.
TEST_F(SisADIServiceTest, RowSetWithoutTheOptionalColumns)
{
    rows.supplier(7, QStringLiteral("Posto"), QStringLiteral("12.345.678/0001-90"), QStringLiteral("123.456.789.110"));
    rows.commitment(55, 7);
    rows.payment({55, 3, 42, AdvanceFixture::at(2026, 8, 8, 10, 0)});
    rows.accountability(55, AdvanceFixture::at(2026, 9, 9));

    // A query with only the required columns and no period or type filter; numsub, inest and ate
    // are absent.
    firebird::Query query(
        db.database(),
        QStringLiteral("select a.nempg, f.nome, f.insmf, a.vapag as vadem, a.dtpag, d.catec from viewvapag a "
                       "join despes d on d.pkemp = a.pkemp left join desfor f on f.codif = d.codif"));
    query.open();
    DataSetRowSource<firebird::Query> source(query);
    TSisADIService service(&db.database(), [] { return goldenDay(); });
    // Called with an empty progress callback, as the golden test below also does.
    const auto result = service.ProcessarComDataSet(&source, params2026(), {});

    ASSERT_TRUE(result->Sucesso) << qPrintable(result->MensagemErro);
    ASSERT_EQ(result->Itens().size(), 1u);
    // Missing optional columns give Numsub 0 and an empty Inest, and Ate falls back to the payment
    // date without its 10:00 time.
    EXPECT_EQ(result->Itens()[0]->Numsub, 0);
    EXPECT_EQ(result->Itens()[0]->Inest, QString());
    EXPECT_EQ(result->Itens()[0]->Ate, Date::fromYmd(2026, 8, 8));
    EXPECT_EQ(result->LinhasArquivo().value(1), QStringLiteral("55,55,339030,12345678000190,Posto,42.00,08/08,08/08"));
}

TEST_F(SisADIServiceTest, RowSetWithoutARequiredColumnIsAFailedResult)
{
    rows.advance(1, 5, AdvanceFixture::at(2026, 2, 2));

    // Lacks nome, insmf and catec; the message names nome, the first missing one reported.
    firebird::Query query(db.database(), QStringLiteral("select a.nempg, a.vapag as vadem, a.dtpag from viewvapag a"));
    query.open();
    DataSetRowSource<firebird::Query> source(query);
    TSisADIService service(&db.database());
    const auto result = service.ProcessarComDataSet(&source, params2026(), {});

    EXPECT_FALSE(result->Sucesso);
    EXPECT_EQ(result->MensagemErro, QStringLiteral("Field 'nome' not found"));
    // A failed result carries no file lines at all.
    EXPECT_TRUE(result->LinhasArquivo().isEmpty());
}

TEST_F(SisADIServiceTest, ClosedQueryIsAFailedResult)
{
    // The query is never opened, which the service reports as an inactive data set.
    firebird::Query query(db.database(), QStringLiteral("select a.nempg from viewvapag a"));
    DataSetRowSource<firebird::Query> source(query);
    TSisADIService service(&db.database());
    const auto result = service.ProcessarComDataSet(&source, params2026(), {});

    EXPECT_FALSE(result->Sucesso);
    EXPECT_EQ(result->MensagemErro, QStringLiteral("DataSet não fornecido ou inativo para o serviço SisADI."));
}

// A query that cannot run is no processing failure: it reaches the caller (and the application's handler).
TEST_F(SisADIServiceTest, DatabaseFailureReachesTheCaller)
{
    // Drops a table the advances query reads, so the query itself fails in the database.
    db.execute(QStringLiteral("DROP TABLE DESPESAD"));

    // A missing table is a structure failure: the handler names the table to the clerk.
    EXPECT_THROW(processar(), EStructureError);
    // The announcement is logged before the query runs; the exception then ends processing before
    // any per-row progress.
    EXPECT_EQ(calls, (std::vector<Call>{{0, 0, QStringLiteral("Consultando adiantamentos no banco de dados...")}}));
}

TEST_F(SisADIServiceTest, ProgressAnnouncesTheQueryThenCountsRows)
{
    rows.advance(1, 1, AdvanceFixture::at(2026, 1, 10));
    rows.advance(2, 1, AdvanceFixture::at(2026, 1, 11));
    rows.advance(3, 1, AdvanceFixture::at(2026, 1, 12));

    const auto result = processar();

    ASSERT_TRUE(result->Sucesso) << qPrintable(result->MensagemErro);
    const QString processando = QStringLiteral("Processando adiantamentos...");
    // The announcement carries 0 of 0; each row then reports its position out of the total row
    // count.
    EXPECT_EQ(calls, (std::vector<Call>{{0, 0, QStringLiteral("Consultando adiantamentos no banco de dados...")},
                                        {1, 3, processando},
                                        {2, 3, processando},
                                        {3, 3, processando}}));
}

// The whole path: the suite's rows, the advances query, the lines and the file, byte for byte.
TEST_F(SisADIServiceTest, GoldenFileFromAFixtureYear)
{
    rows.supplier(1, QStringLiteral("Auto Posto São João Ltda"), QStringLiteral("12.345.678/0001-90"),
                  QStringLiteral("123.456.789.110"));
    rows.supplier(2, QStringLiteral("Fornecedor Sem Documento"), QStringLiteral("ISENTO"));
    rows.supplier(3, QStringLiteral("  Maria José Gonçalves  "), QStringLiteral("123.456.789-09"));
    rows.supplier(4, QStringLiteral("Gráfica Ação, Comércio e Serviços ME"), QStringLiteral("98.765.432/0001-10"));

    // Stated out of order: the query sorts them.
    rows.commitment(412, 4, QStringLiteral("33903901"));
    // Paid in the period's last afternoon and accounted for in the next year: in the file, with a
    // January accountability date.
    rows.payment({412, 0, 12000, AdvanceFixture::at(2026, 12, 31, 16, 45)});
    rows.accountability(412, AdvanceFixture::at(2027, 1, 20));

    rows.commitment(101, 1, QStringLiteral("3.3.90.30.01"));
    // Commitment 101 has two payments in the period, numsub 1 and 2; the expected four records
    // count both, alongside 412 and 215.
    rows.payment({101, 1, 1234.5, AdvanceFixture::at(2026, 2, 10)});
    rows.payment({101, 2, 765.5, AdvanceFixture::at(2026, 4, 10, 11, 20)});
    rows.accountability(101, AdvanceFixture::at(2026, 3, 12));

    rows.commitment(102, 2, QStringLiteral("3.3.90.39"));
    // 102's supplier has no digits in its document, so 102 is one of the two inconsistencies.
    rows.payment({102, 0, 200, AdvanceFixture::at(2026, 2, 15)});

    rows.commitment(215, 3, QStringLiteral("3.3.90.14"));
    rows.payment({215, 1, 350.125, AdvanceFixture::at(2026, 6, 1)});

    // No supplier at all: the other inconsistency, listed with an empty name.
    rows.commitment(330, std::nullopt, QStringLiteral("3.3.90.36"));
    rows.payment({330, 0, 75, AdvanceFixture::at(2026, 8, 20)});
    rows.accountability(330, AdvanceFixture::at(2026, 9, 1));

    // Left out by the query: an ordinary commitment, a payment of the next year, a zero payment.
    rows.commitment(500, 1, QStringLiteral("3.3.90.30"), QStringLiteral("OR"));
    rows.payment({500, 0, 999, AdvanceFixture::at(2026, 5, 5)});
    rows.commitment(501, 1);
    rows.payment({501, 0, 999, AdvanceFixture::at(2027, 1, 2)});
    // A zero payment on an otherwise selected commitment, left out like the two rows above.
    rows.payment({101, 3, 0, AdvanceFixture::at(2026, 5, 5)});

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The SisAdi subdirectory does not exist in the fresh temporary directory, so the comparison
    // passes only if SalvarArquivo creates it.
    const QString target = dir.path() + QStringLiteral("/SisAdi/SisAdi_QALO.txt");
    TSisADIService service(&db.database(), [] { return goldenDay(); });
    const TSisADIParametros p = params2026();
    const auto result = service.Processar(p, {});
    ASSERT_TRUE(result->Sucesso) << qPrintable(result->MensagemErro);
    service.SalvarArquivo(result->LinhasArquivo(), target);

    // A byte comparison, so the encoding and line endings of the saved file must match the stored
    // file as well.
    EXPECT_EQ(readAll(target), readAll(QStringLiteral(VEDIV_TEST_DATA_DIR "/sisadi/SisAdi_fixture_2026.txt")));
    EXPECT_EQ(result->TotalRegistros, 4);
    EXPECT_EQ(result->TotalInconsistencias, 2);
    EXPECT_EQ(result->ListaErros(), (QStringList{QStringLiteral("Empenho: 102 - Fornecedor Fornecedor Sem Documento"),
                                                 QStringLiteral("Empenho: 330 - Fornecedor ")}));
}

} // namespace
