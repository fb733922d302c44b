// The auxiliary data read by ranges of commitments against the per-item statements, on the same
// database: every answer must be the same.
#include "sisocp/SisOCPAuxiliaryQueries.h"
#include "SisOCPDatabaseRows.h"
#include "db/firebird/Statement.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace vediv;
using namespace vediv::sisocp;
using namespace vediv::sisocp::test;

namespace {

// A commitment's sub-commitments, liquidations and invoices, in a few shapes the rules must see
// through. Commitments are numbered far apart and mixed with others nobody asks for, so that the
// ranges split and skip rows.
class AuxiliaryData
{
public:
    AuxiliaryData()
    {
        // 10: five installments, each liquidated by its own liquidation; invoices in an order
        // that is neither their key nor their number, two for liquidation 2 and two for 4.
        for (int n = 1; n <= 5; ++n) {
            sub(10, n, n);
            liquidation(10, n);
        }
        invoice(10, 2, "B-0000000000022");
        invoice(10, 4, "4");
        invoice(10, 2, "A-1");
        invoice(10, 4, nullptr);
        invoice(10, 3, "1234567890");
        invoice(10, 5, "12345678901");
        // 11: numbers with gaps, one installment liquidated twice (the lower liquidation with an
        // invoice wins), one sharing the liquidation of another, one never liquidated, one
        // liquidated by a liquidation that has no invoice, one whose invoice has no liquidation.
        sub(11, 2, 20);
        sub(11, 2, 7);
        sub(11, 5, 7);
        sub(11, 9, nullptr);
        sub(11, 12, 30);
        sub(11, 15, 40);
        liquidation(11, 7);
        liquidation(11, 20);
        liquidation(11, 30);
        invoice(11, 7, "NF 7");
        invoice(11, 20, "NF 20");
        invoice(11, 40, "NF 40");
        // 12: liquidations and invoices but no sub-commitment at all.
        liquidation(12, 0);
        invoice(12, 0, "DIRETO");
        // 13 and 5000: between and beyond the others, never asked for; their rows must not count.
        for (int n = 1; n <= 3; ++n) {
            sub(13, n, n);
            liquidation(13, n);
            invoice(13, n, "OUTRO");
        }
        sub(5000, 1, 1);
        liquidation(5000, 1);
        invoice(5000, 1, "LONGE");
        // 40, 9000 and -3: alone in their ranges.
        sub(40, 1, 1);
        liquidation(40, 1);
        invoice(40, 1, "QUARENTA");
        sub(9000, 3, 1);
        sub(9000, 1, 1);
        liquidation(9000, 1);
        invoice(9000, 1, "NOVE MIL");
        sub(-3, 1, 1);
    }

    firebird::Database &database() { return fixture.db.database(); }

    // Asked for: every commitment above but 13 and 5000, and some that have nothing at all.
    static QStringList wanted()
    {
        return {QStringLiteral("10"), QStringLiteral("11"),   QStringLiteral("12"),
                QStringLiteral("40"), QStringLiteral("9000"), QStringLiteral("-3"),
                QStringLiteral("41"), QStringLiteral("8999"), QStringLiteral("10")};
    }

private:
    void sub(int pkemp, int numsub, FixtureValue numliq)
    {
        fixture.db.insert("DESSUB", {{"PK_DESSUB", ++m_key}, {"PKEMP", pkemp}, {"NUMSUB", numsub}, {"NUMLIQ", numliq}});
    }
    void liquidation(int pkemp, int numsub)
    {
        fixture.db.insert("VIEWLIQ", {{"PK_VIEWLIQ", ++m_key}, {"PKEMP", pkemp}, {"NUMSUB", numsub}});
    }
    void invoice(int pkemp, int numsub, FixtureValue number)
    {
        // Keys that fall as they come, so the table's record order is not the key order.
        fixture.db.insert("NOTA",
                          {{"PK_NOTA", 100000 - ++m_key}, {"PKEMP", pkemp}, {"NUMSUB", numsub}, {"NOTA", number}});
    }

    SisOCPDatabase fixture;
    int m_key = 0;
};

// Every question a run can ask about the commitment, answered by one set of queries.
void expectSameAnswers(SisOCPAuxiliaryQueries &loaded, SisOCPAuxiliaryQueries &perItem, const QString &pkemp)
{
    const std::string key = pkemp.toStdString();
    EXPECT_EQ(loaded.TotalParcelas(pkemp), perItem.TotalParcelas(pkemp)) << key;
    for (int numsub = -1; numsub <= 42; ++numsub) {
        const std::string where = key + " / " + std::to_string(numsub);
        EXPECT_EQ(loaded.ParcelaAte(pkemp, numsub), perItem.ParcelaAte(pkemp, numsub)) << where;
        const SisOCPAuxiliaryQueries::Liquidacao a = loaded.LiquidacaoComNota(pkemp, numsub);
        const SisOCPAuxiliaryQueries::Liquidacao b = perItem.LiquidacaoComNota(pkemp, numsub);
        EXPECT_EQ(a.Pkemp, b.Pkemp) << where;
        EXPECT_EQ(a.NumSub, b.NumSub) << where;
        EXPECT_EQ(loaded.NumeroNota(pkemp, numsub), perItem.NumeroNota(pkemp, numsub)) << where;
    }
}

TEST(SisOCPAuxiliaryQueries, LoadedAnswersAreThoseOfThePerItemStatements)
{
    AuxiliaryData data;
    SisOCPAuxiliaryQueries loaded(data.database());
    loaded.load(AuxiliaryData::wanted());
    SisOCPAuxiliaryQueries perItem(data.database());

    for (const QString &pkemp : AuxiliaryData::wanted()) {
        ASSERT_TRUE(loaded.isLoaded(pkemp)) << pkemp.toStdString();
        EXPECT_FALSE(perItem.isLoaded(pkemp));
        expectSameAnswers(loaded, perItem, pkemp);
    }
    // Not asked for: answered by the per-item statements all the same.
    EXPECT_FALSE(loaded.isLoaded(QStringLiteral("13")));
    expectSameAnswers(loaded, perItem, QStringLiteral("13"));

    // The answers themselves, for the shapes above.
    EXPECT_EQ(loaded.ParcelaAte(QStringLiteral("11"), 5), 3);
    EXPECT_EQ(loaded.TotalParcelas(QStringLiteral("11")), 6);
    EXPECT_EQ(loaded.LiquidacaoComNota(QStringLiteral("11"), 2).NumSub, u"7");
    EXPECT_TRUE(loaded.LiquidacaoComNota(QStringLiteral("11"), 12).Pkemp.isEmpty());
    EXPECT_TRUE(loaded.LiquidacaoComNota(QStringLiteral("11"), 15).Pkemp.isEmpty());
    EXPECT_EQ(loaded.NumeroNota(QStringLiteral("10"), 2), std::optional<QString>(QStringLiteral("0000000022")));
    EXPECT_EQ(loaded.NumeroNota(QStringLiteral("10"), 4), std::optional<QString>(QStringLiteral("4")));
    EXPECT_EQ(loaded.NumeroNota(QStringLiteral("10"), 5), std::optional<QString>(QStringLiteral("2345678901")));
    EXPECT_EQ(loaded.NumeroNota(QStringLiteral("10"), 1), std::nullopt);
    EXPECT_EQ(loaded.TotalParcelas(QStringLiteral("41")), 0);
}

TEST(SisOCPAuxiliaryQueries, KeysThatAreNotPlainNumbersAreLeftToThePerItemStatements)
{
    AuxiliaryData data;
    SisOCPAuxiliaryQueries loaded(data.database());
    const QStringList odd = {QStringLiteral("010"), QStringLiteral(" 11"), QStringLiteral("+40"), QStringLiteral("-0"),
                             QString()};
    loaded.load(odd);
    SisOCPAuxiliaryQueries perItem(data.database());
    for (const QString &pkemp : odd)
        EXPECT_FALSE(loaded.isLoaded(pkemp)) << pkemp.toStdString();
    expectSameAnswers(loaded, perItem, QStringLiteral("010"));
    EXPECT_EQ(loaded.TotalParcelas(QStringLiteral("010")), 5);
}

TEST(SisOCPAuxiliaryQueries, CommitmentKeysThatAreTextsAreLeftToThePerItemStatements)
{
    AuxiliaryData data;
    // A database that keeps the commitment key of its invoices as text: numbers compared as
    // numbers would not be what the per-item statements compare.
    firebird::Statement(data.database(), QStringLiteral("ALTER TABLE NOTA ALTER PKEMP TYPE VARCHAR(12)")).execute();
    // Written as text with leading zeros: equal to 10 as a number, not as the text "10".
    firebird::Statement(data.database(), QStringLiteral("INSERT INTO NOTA (PK_NOTA, PKEMP, NUMSUB, NOTA) "
                                                        "VALUES (1, '010', 1, 'ZEROS')"))
        .execute();

    SisOCPAuxiliaryQueries loaded(data.database());
    loaded.load(AuxiliaryData::wanted());
    SisOCPAuxiliaryQueries perItem(data.database());
    for (const QString &pkemp : AuxiliaryData::wanted()) {
        EXPECT_FALSE(loaded.isLoaded(pkemp)) << pkemp.toStdString();
        expectSameAnswers(loaded, perItem, pkemp);
    }
}

} // namespace
