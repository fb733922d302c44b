/*
 * Checks that MontarSQLSisOCP builds four statements joined by "UNION " and that the entity filter
 * lands in the same place in each one. The filter is first normalized by PrepararFiltroEmpresa
 * into a condition ending in " AND ", or into nothing. It must then sit right after each
 * statement's value test and right before the :VALOR threshold clause. Statements are split on
 * "UNION " and checked by position. The first statement names the columns, the other three repeat
 * its shape, and every one carries the same category exclusions and modality block.
 */
#include "sisocp/MontarSQLSisOCP.h"
#include "ParamNames.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace vediv::sisocp;

namespace {

// A realistic entity filter, used wherever the filter's own shape does not matter.
const QString DefaultFilter = QStringLiteral("DESDIS.EMPRESA IN (SELECT EMPRESA FROM CADCLI)");
// The opening of the threshold clause that every statement reaches after the filter. Tests append
// it to the prepared filter so that the adjacency itself is checked, not merely the presence of
// both parts.
const QString ThresholdCondition = QStringLiteral("((a.vadem > :VALOR AND (a.catec IS NOT null OR A.CATEC_ANT IS NOT "
                                                  "NULL)) OR ");

// The split drops the "UNION " text itself. A filter containing "UNION " would change the count,
// so each caller asserts exactly four parts before indexing.
QStringList statementsOf(const QString &sql)
{
    return sql.split(QStringLiteral("UNION "));
}

} // namespace

// One raw filter paired with its expected prepared text, kept as literals so the cases read as
// written.
struct FilterCase
{
    const char *filter;
    const char *prepared;
};

class FiltroEmpresaRule : public ::testing::TestWithParam<FilterCase>
{ };

TEST_P(FiltroEmpresaRule, PlacesTheConditionBeforeTheThresholdInEveryStatement)
{
    const QString filter = QString::fromUtf8(GetParam().filter);
    const QString prepared = QString::fromUtf8(GetParam().prepared);
    // Preparing trims the filter and ends it with exactly one space after an AND. If the last word
    // is already AND in any letter case, that word is kept as typed; otherwise " AND " is
    // appended. For example, "  DESDIS.EMPRESA = 1 \t" becomes "DESDIS.EMPRESA = 1 AND ".
    EXPECT_EQ(PrepararFiltroEmpresa(filter), prepared);

    const QStringList statements = statementsOf(MontarSQLSisOCP(filter));
    ASSERT_EQ(statements.size(), 4);
    // With an empty prepared filter the tail is just the threshold, so the value test must run
    // straight into it.
    const QString tail = prepared + ThresholdCondition;
    // Statements 0 and 1 test a.vapag in lower case and 2 and 3 test A.VADEM in upper case.
    // QString::contains is case-sensitive here, so the casing is part of the contract.
    EXPECT_TRUE(statements[0].contains(QStringLiteral("a.vapag > 0 AND ") + tail)) << statements[0].toStdString();
    EXPECT_TRUE(statements[1].contains(QStringLiteral("a.vapag > 0 AND ") + tail));
    EXPECT_TRUE(statements[2].contains(QStringLiteral("A.VADEM > 0 AND ") + tail));
    EXPECT_TRUE(statements[3].contains(QStringLiteral("A.VADEM > 0 AND ") + tail));
}

// The trailing-AND cases show that the caller's casing is preserved and only the whitespace after
// it is normalized. "(X.BRAND)AND" counts as ending in AND because a parenthesis, not a letter,
// comes before it. Empty and whitespace-only filters both prepare to "".
INSTANTIATE_TEST_SUITE_P(
    Filters, FiltroEmpresaRule,
    ::testing::Values(FilterCase{"DESDIS.EMPRESA IN (SELECT EMPRESA FROM CADCLI)",
                                 "DESDIS.EMPRESA IN (SELECT EMPRESA FROM CADCLI) AND "},
                      FilterCase{"  DESDIS.EMPRESA = 1 \t", "DESDIS.EMPRESA = 1 AND "},
                      FilterCase{"DESDIS.EMPRESA = 1 AND", "DESDIS.EMPRESA = 1 AND "},
                      FilterCase{"DESDIS.EMPRESA = 1 and  ", "DESDIS.EMPRESA = 1 and "},
                      FilterCase{"DESDIS.EMPRESA = 1 aNd", "DESDIS.EMPRESA = 1 aNd "},
                      // A condition whose last word only ends in AND is complete and needs its AND.
                      FilterCase{"DESDIS.BRAND", "DESDIS.BRAND AND "},
                      FilterCase{"X.ATIVO_BRAND", "X.ATIVO_BRAND AND "},
                      FilterCase{"DESDIS.EMPRESA = 1 OR (X.BRAND)AND", "DESDIS.EMPRESA = 1 OR (X.BRAND)AND "},
                      FilterCase{"", ""}, FilterCase{" \r\n ", ""}),
    vediv::testing::numberedBy([](const FilterCase &c) { return c.filter; }));

TEST(MontarSQLSisOCP, EmptyFilterGoesStraightFromTheValueTestToTheThreshold)
{
    const QStringList statements = statementsOf(MontarSQLSisOCP(u""));
    ASSERT_EQ(statements.size(), 4);
    // The first statement ends with the threshold clause followed by the six-pattern modality
    // block and a trailing space. This only holds if nothing is placed between "a.vapag > 0 AND "
    // and the threshold.
    EXPECT_TRUE(statements[0].endsWith(QStringLiteral("AND a.vapag > 0 AND ") + ThresholdCondition
                                       + QStringLiteral("((upper(a.licit) like 'CONCO%') OR (upper(a.licit) like "
                                                        "'TOMA%') OR (upper(a.licit) like '%CONCO%') OR "
                                                        "(upper(a.licit) like '%TOMA%') OR (upper(a.licit) like "
                                                        "'OBRA CONVITE%') OR (upper(a.licit) like '%OBRA "
                                                        "CONVITE%'))) ")));
    // The last statement shows the same direct join after its own value test.
    EXPECT_TRUE(statements[3].contains(QStringLiteral("A.VADEM > 0 AND ((a.vadem > :VALOR")));
}

TEST(MontarSQLSisOCP, FirstStatementNamesTheColumnsAndTheOthersFollowItsShape)
{
    const QStringList statements = statementsOf(MontarSQLSisOCP(DefaultFilter));
    ASSERT_EQ(statements.size(), 4);
    // SQL takes result column names from the first statement of a UNION, so only this one carries
    // aliases. The others must match its column count and order.
    EXPECT_TRUE(statements[0].startsWith(
        QStringLiteral("select cast(0 as integer) as TI, VINCODIGO.TIPO as RECURSO, CAST(' ' AS CHAR(1)) AS VI, "
                       "CAST(0 AS INTEGER) AS SE, CAST(0 AS INTEGER) AS SEQ, a.licit, a.numlic, ")));
    EXPECT_TRUE(statements[0].contains(
        QStringLiteral("a.nempg, a.datae, A.VAPAG AS VADEM, COALESCE(a.venci, a.dtpag) AS venci, CAST(a.dtpag AS "
                       "DATE) DTPAG, CAST(a.subem AS INTEGER) AS SUBEM, CAST(0 AS INTEGER) AS sub, a.catec, a.DTJUS, "
                       "a.pkemp from DESPES A ")));
    EXPECT_TRUE(
        statements[0].contains(QStringLiteral("where A.subem=0 AND A.dtpag >= :DATAI AND A.dtpag <= :DATAF AND ")));

    // The unaliased column expressions that statements 1 to 3 share, including the process number
    // fallback chain through COALESCE/NULLIF.
    const QString blockH =
        QStringLiteral("CAST(' ' AS CHAR(1)), CAST(0 AS INTEGER), CAST(0 AS INTEGER), a.licit, a.numlic, "
                       "COALESCE(NULLIF(TRIM(A.PROC), ''), NULLIF(TRIM(A.PROCLIC), ''), NULLIF(TRIM(A.NUMLICMOD), ''), "
                       "NULLIF(TRIM(CAST(A.NUMLIC AS VARCHAR(30))), '')), a.proclic, a.numlicmod, "
                       "CAST(A.VINGRUPO||'.'||A.VINCODIGO AS VARCHAR(7)), ");
    // The economic-category exclusions, which must appear in every follow-up statement.
    const QString blockE = QStringLiteral(
        "a.catec NOT like '3.1%' AND a.catec NOT like '4.4.90.91%' AND a.catec NOT like '4.5.90.91%' AND "
        "a.catec NOT like '3.2%' AND a.catec NOT like '4.6%' AND ");
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(statements[i].startsWith(QStringLiteral("select cast(0 ")));
        EXPECT_TRUE(statements[i].contains(QStringLiteral("VINCODIGO.TIPO as RECURSO, ") + blockH)) << i;
        EXPECT_TRUE(statements[i].contains(blockE)) << i;
    }
    // Statement 1 reads sub-commitments with NUMSUB > 0 paid within the period, then the
    // exclusions, then the value test.
    EXPECT_TRUE(statements[1].contains(
        QStringLiteral("where DESSUB.NUMSUB > 0 AND DESSUB.dtpag >= :DATAI AND DESSUB.dtpag <= :DATAF AND ") + blockE
        + QStringLiteral("a.vapag > 0 AND ")));
    // Statement 2 takes commitments liquidated within the period (DTLIQ set, datae in range) that
    // have no payment in DESPES and no sub-commitment dated by :DATAF.
    EXPECT_TRUE(statements[2].contains(
        QStringLiteral(
            "where a.pkemp not in (select pkemp from despes where DTPAG <= :DATAF) and a.pkemp not in (select pkemp "
            "from dessub where dessub.datae <= :DATAF) AND A.datae >= :DATAI AND a.datae <= :DATAF AND A.DTLIQ IS NOT "
            "NULL AND ")
        + blockE + QStringLiteral("A.VADEM > 0 AND ")));
    // Statement 3 takes sub-commitments dated within the period whose joined DESSUB row has no
    // paid value and a payment date up to :DATAF.
    EXPECT_TRUE(statements[3].contains(
        QStringLiteral(
            "LEFT JOIN DESSUB P ON P.PKEMP=DESSUB.PKEMP AND P.NUMSUB=DESSUB.NUMSUB where P.DTPAG <= :DATAF AND "
            "P.VAPAG IS NULL AND DESSUB.datae >= :DATAI AND DESSUB.datae <= :DATAF AND ")
        + blockE));
}

TEST(MontarSQLSisOCP, WorksInvitationMatchesAnywhereInTheModality)
{
    const QString sql = MontarSQLSisOCP(DefaultFilter);
    // The block's last pattern closes the modality group, so it appears once per statement: four
    // times in all.
    EXPECT_EQ(sql.count(QStringLiteral("(upper(a.licit) like '%OBRA CONVITE%'))) ")), 4);
    // Checks that no space slipped in between the wildcard and the closing quote.
    EXPECT_FALSE(sql.contains(QStringLiteral("CONVITE% '")));
}
