/*
 * Tests TOrdemCronologicaService against fixture Firebird databases. They cover reading the
 * ordering criterion from CADCLI, the settings readers, filter validation, SQL building, and the
 * check for a break in payment order. Each test builds its own FixtureDatabase or SisOCPDatabase,
 * inserts the rows it needs, and only then constructs the service on that connection. A null
 * connection exercises the defaults. MontarSQL output is compared as text, from WHERE onward,
 * through whereAndOrderOf. Validation cases run from a table with a fresh database per case,
 * because the criterion they depend on is stored in CADCLI.
 */
#include "ordemcronologica/OrdemCronologicaService.h"
#include "db/firebird/Query.h"
#include "sisocp/SisOCPDatabaseRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace vediv;
using namespace vediv::ordemcronologica;
using namespace vediv::sisocp::test;

namespace {

// Starts from the CriarPadrao defaults and sets only the due-date range, so every other range
// stays empty. The text is stored as given, blanks included, so "   " stands for a missing final
// date.
TOrdemCronoFiltros dueDateRange(const char *initial, const char *final)
{
    TOrdemCronoFiltros f = TOrdemCronoFiltros::CriarPadrao();
    f.DataInicialV = QString::fromUtf8(initial);
    f.DataFinalV = QString::fromUtf8(final);
    return f;
}

// Keeps the text from the first "WHERE " to the end. Comparisons then skip the long select list
// and joins, and cover only the conditions and the ORDER BY.
QString whereAndOrderOf(const QString &sql)
{
    return sql.mid(sql.indexOf(QStringLiteral("WHERE ")));
}

} // namespace

// ---- Criterion -----------------------------------------------------------------------------

TEST(OrdemCronologicaService, CriterionIsLiquidationOrderOnlyForAnI)
{
    // Each pair is a stored CRONO_ORDEM value and the criterion expected back. Only the letter I,
    // in either case and even with blanks around it, yields "I"; every other value here, empty and
    // NULL included, yields "V".
    const std::vector<std::pair<FixtureValue, const char *>> cases = {
        {" i ", "I"}, {"I", "I"}, {"i", "I"}, {"L", "V"}, {"", "V"}, {nullptr, "V"}, {"V", "V"}};
    // A fresh database per case, so that CADCLI holds just this case's row.
    for (const auto &[value, expected] : cases) {
        FixtureDatabase db;
        // Wider than the suite's column, so that blanks around the letter can be stored.
        db.execute(QStringLiteral("ALTER TABLE CADCLI ALTER CRONO_ORDEM TYPE VARCHAR(3)"));
        // A nullptr value stores SQL NULL in the column.
        db.insert("CADCLI", {{"EMPRESA", 1}, {"CRONO_ORDEM", value}});
        TOrdemCronologicaService service(&db.database());
        // The expected letter is streamed so a failure names its case.
        EXPECT_EQ(service.ObterCronoOrdem(), QString::fromUtf8(expected)) << expected;
    }
}

// With no CADCLI row, the criterion falls back to "V" and the limit is a null QString.
TEST(OrdemCronologicaService, EmptyEntityTableMeansDueDateOrderAndNoLimit)
{
    FixtureDatabase db;
    TOrdemCronologicaService service(&db.database());
    EXPECT_EQ(service.ObterCronoOrdem(), u"V");
    EXPECT_EQ(service.ObterLimiteCrono(), QString());
}

TEST(OrdemCronologicaService, WithoutConnectionEveryReaderAnswersItsDefault)
{
    // A null connection is accepted; the readers below answer defaults instead of throwing.
    TOrdemCronologicaService service(nullptr);
    EXPECT_EQ(service.ObterLimiteCrono(), QString());
    EXPECT_EQ(service.ObterCronoOrdem(), u"V");
    // The budget-line lookup answers empty groups and codes and Empresa 0.
    const TFichaConfig ficha = service.ObterFichaConfig(QStringLiteral("100"));
    EXPECT_TRUE(ficha.FonGrupo.isEmpty() && ficha.FonCodigo.isEmpty() && ficha.VinGrupo.isEmpty()
                && ficha.VinCodigo.isEmpty());
    EXPECT_EQ(ficha.FonIndUso, 0);
    EXPECT_EQ(ficha.Empresa, 0);
    EXPECT_TRUE(service.ObterConfiguracoesFonteCrono().empty());
    // Without a database the break check reports no break and allows payment.
    const TQuebraResultado quebra =
        service.VerificarQuebraItem(Date::fromYmd(2026, 3, 1), Date::fromYmd(2026, 3, 5), 7);
    EXPECT_FALSE(quebra.Quebra);
    EXPECT_EQ(quebra.Tipo, TQuebraTipo::qtSemQuebra);
    EXPECT_TRUE(quebra.PermitePagamento);
    // The listing needs no database.
    EXPECT_TRUE(service.MontarSQL(TOrdemCronoFiltros::CriarPadrao(), QStringLiteral("V")).startsWith(u"SELECT"));
}

// ---- Settings readers ----------------------------------------------------------------------

TEST(OrdemCronologicaService, ReadsLimitBudgetLineAndSourceConfiguration)
{
    SisOCPDatabase fixture;
    // Keys are inserted in reverse order and one GRUPO is NULL. The sources are sorted below, so
    // the test does not depend on the order the service returns them in.
    fixture.db.insert("CONFIG_FONTE_CRONO", {{"PK_CONFIG_FONTE_CRONO", 2}, {"FONTE", "01"}, {"GRUPO", "110"}});
    fixture.db.insert("CONFIG_FONTE_CRONO", {{"PK_CONFIG_FONTE_CRONO", 1}, {"FONTE", "05"}, {"GRUPO", nullptr}});
    TOrdemCronologicaService service(&fixture.db.database());

    EXPECT_EQ(service.ObterLimiteCrono(), u"80000");

    // The blanks around " 100 " are dropped before the lookup, so the row is still found.
    const TFichaConfig ficha = service.ObterFichaConfig(QStringLiteral(" 100 "));
    EXPECT_EQ(ficha.FonGrupo, u"01");
    EXPECT_EQ(ficha.FonCodigo, u"110");
    EXPECT_EQ(ficha.FonIndUso, 0);
    EXPECT_EQ(ficha.VinGrupo, u"01");
    EXPECT_EQ(ficha.VinCodigo, u"110");
    EXPECT_EQ(ficha.Empresa, 1);
    // An unknown line and a blank one both come back with Empresa 0.
    EXPECT_EQ(service.ObterFichaConfig(QStringLiteral("999")).Empresa, 0);
    EXPECT_EQ(service.ObterFichaConfig(QStringLiteral("  ")).Empresa, 0);
    // The budget line reaches the database as a value, never as SQL.
    EXPECT_ANY_THROW(service.ObterFichaConfig(QStringLiteral("100 OR 1=1")));

    const std::vector<TConfigFonteCronoItem> config = service.ObterConfiguracoesFonteCrono();
    // ASSERT stops the test before config[1] is read if fewer rows came back.
    ASSERT_EQ(config.size(), 2u);
    std::vector<QString> fontes{config[0].Fonte, config[1].Fonte};
    std::sort(fontes.begin(), fontes.end());
    EXPECT_EQ(fontes, (std::vector<QString>{QStringLiteral("01"), QStringLiteral("05")}));
}

// ---- ValidarFiltros ------------------------------------------------------------------------

struct ValidationCase
{
    // Stored in CADCLI.CRONO_ORDEM for the case; " i " checks that blanks and lower case are
    // accepted.
    const char *criterion;
    TOrdemCronoFiltros filtros;
    const char *message; // empty: valid
};

// Under "V" a complete due-date range is required; under "I" a complete liquidation range is
// required. Commitment and payment ranges are refused only when inverted, and a half-filled
// payment range passes.
TEST(OrdemCronologicaService, ValidarFiltrosRefusesMissingAndInvertedRanges)
{
    // Has a liquidation range but no due dates, so it fails the first check under "V" and is valid
    // under "I".
    TOrdemCronoFiltros onlyLiquidation = TOrdemCronoFiltros::CriarPadrao();
    onlyLiquidation.DataInicialLq = QStringLiteral("01/01/2026");
    onlyLiquidation.DataFinalLq = QStringLiteral("30/06/2026");

    // A final date made only of blanks counts as missing.
    TOrdemCronoFiltros missingFinalV = dueDateRange("01/01/2026", "   ");
    TOrdemCronoFiltros invertedE = dueDateRange("01/01/2026", "30/06/2026");
    invertedE.DataInicialE = QStringLiteral("10/02/2026");
    invertedE.DataFinalE = QStringLiteral("09/02/2026");
    TOrdemCronoFiltros invertedPg = dueDateRange("01/01/2026", "30/06/2026");
    invertedPg.DataInicialPg = QStringLiteral("10/02/2026");
    invertedPg.DataFinalPg = QStringLiteral("09/02/2026");
    // Only the start of the payment range is set, and the case expects it to be valid.
    TOrdemCronoFiltros halfPg = dueDateRange("01/01/2026", "30/06/2026");
    halfPg.DataInicialPg = QStringLiteral("10/02/2026");
    TOrdemCronoFiltros onlyDueDates = dueDateRange("01/01/2026", "30/06/2026");
    TOrdemCronoFiltros invertedLq = onlyLiquidation;
    // The blanks are trimmed, so 01/07 against 30/06 is an inverted range.
    invertedLq.DataInicialLq = QStringLiteral(" 01/07/2026 ");

    // An empty message means the filters must pass. The "abcdefgh" case expects acceptance, so a
    // final date that is not a date is not compared.
    const std::vector<ValidationCase> cases = {
        {"V", onlyLiquidation, "Informe a Data inicial do vencimento!"},
        {"V", missingFinalV, "Informe a Data Final do vencimento!"},
        {"V", dueDateRange("01/07/2026", "30/06/2026"),
         "Data final de vencimento não pode ser anterior à data inicial!"},
        {"V", dueDateRange("01/07/2026", "abcdefgh"), ""},
        {"V", dueDateRange("30/06/2026", "30/06/2026"), ""},
        {"V", invertedE, "Data final de empenho não pode ser anterior à data inicial!"},
        {"V", invertedPg, "Data final de pagamento não pode ser anterior à data inicial!"},
        {"V", halfPg, ""},
        {" i ", onlyDueDates, "Informe a Data inicial da liquidação!"},
        {"I",
         [] {
             // Only the start of the liquidation range is set.
             TOrdemCronoFiltros f = TOrdemCronoFiltros::CriarPadrao();
             f.DataInicialLq = QStringLiteral("01/01/2026");
             return f;
         }(),
         "Informe a Data Final da liquidação!"},
        {"I", invertedLq, "Data final de liquidação não pode ser anterior à data inicial!"},
        {"I", onlyLiquidation, ""},
    };
    for (const ValidationCase &c : cases) {
        FixtureDatabase db;
        db.execute(QStringLiteral("ALTER TABLE CADCLI ALTER CRONO_ORDEM TYPE VARCHAR(3)"));
        db.insert("CADCLI", {{"EMPRESA", 1}, {"CRONO_ORDEM", c.criterion}});
        TOrdemCronologicaService service(&db.database());
        // Preset to "old" to show that ValidarFiltros overwrites the message even on success,
        // leaving it empty.
        QString message = QStringLiteral("old");
        const bool valid = service.ValidarFiltros(c.filtros, message);
        const QString expected = QString::fromUtf8(c.message);
        // The result must be true exactly when no message is expected.
        EXPECT_EQ(valid, expected.isEmpty()) << c.message;
        EXPECT_EQ(message, expected);
    }
}

// ---- MontarSQL -----------------------------------------------------------------------------

TEST(OrdemCronologicaService, MontarSQLWithDefaultFiltersHasNoConditionAndDueDateOrder)
{
    // No connection is needed, because the criterion is passed in as an argument.
    TOrdemCronologicaService service(nullptr);
    TOrdemCronoFiltros f = TOrdemCronoFiltros::CriarPadrao();
    // The limit reappears as 80000.00 in the TIPOLISTA case expression.
    f.AcimaLimite = Money::fromUnits(80000);
    const QString sql = service.MontarSQL(f, QStringLiteral("V"));
    EXPECT_TRUE(sql.startsWith(QStringLiteral("SELECT   CASE     WHEN (DESPES.VADEM > 80000.00 AND (DESPES.CATEC IS "
                                              "NOT NULL OR DESPES.CATEC_ANT IS NOT NULL))       OR ((UPPER(")));
    EXPECT_TRUE(sql.contains(QStringLiteral("    THEN 'Maior Limite'     ELSE 'Menor Limite'   END AS TIPOLISTA,   "
                                            "VIEWLIQ.PK_VIEWLIQ,   VIEWLIQ.DATAE AS DTLIQ, ")));
    EXPECT_TRUE(sql.contains(QStringLiteral("AS VARCHAR(500)) AS JUSTIFICATIVA  FROM DESSUB INNER JOIN VIEWLIQ ")));
    EXPECT_TRUE(sql.contains(QStringLiteral("DESSUB_JUST.PK_DESSUB_JUST = DESSUB_JUST_EMP.FK_DESSUB_JUST  WHERE ")));
    // With default filters only VADEM > 0 remains. Criterion "V" orders by due date, then payment
    // date descending, then commitment date, entity, commitment and sub-commitment.
    EXPECT_EQ(whereAndOrderOf(sql),
              QStringLiteral("WHERE DESSUB.VADEM > 0  ORDER BY DESSUB.VENCI ASC, DESSUB.DTPAG DESC, DESPES.DATAE "
                             "ASC, DESDIS.EMPRESA ASC, DESPES.NEMPG ASC, DESSUB.NUMSUB ASC"));
}

TEST(OrdemCronologicaService, MontarSQLWritesTheLimitWithTwoDecimals)
{
    TOrdemCronologicaService service(nullptr);
    TOrdemCronoFiltros f = TOrdemCronoFiltros::CriarPadrao();
    // The limit is written with two decimals, rounding half up: 1234.005 becomes 1234.01 and
    // 1234567.891 becomes 1234567.89. An empty criterion is passed here.
    for (const auto &[value, text] : std::vector<std::pair<const char *, const char *>>{
             {"1234.5", "1234.50"}, {"0", "0.00"}, {"1234567.891", "1234567.89"}, {"1234.005", "1234.01"}}) {
        // value() assumes each literal parses as money.
        f.AcimaLimite = Money::parse(QString::fromUtf8(value)).value();
        EXPECT_TRUE(service.MontarSQL(f, QString())
                        .contains(QStringLiteral("(DESPES.VADEM > ") + QString::fromUtf8(text)
                                  + QStringLiteral(" AND (DESPES.CATEC")))
            << value;
    }
}

TEST(OrdemCronologicaService, MontarSQLAddsEveryFilterInOrder)
{
    TOrdemCronologicaService service(nullptr);
    TOrdemCronoFiltros f = TOrdemCronoFiltros::CriarPadrao();
    // Situacao 0 adds the paid conditions (DTPAG set and VAPAG > 0), 1 adds the unpaid ones, and
    // the default 2 adds neither.
    f.Situacao = 0;
    // The entity filter is inserted as raw SQL, trimmed and wrapped in parentheses.
    f.FiltraEntidade = QStringLiteral(" DESDIS.EMPRESA = 1 ");
    f.DataInicialV = QStringLiteral("01/01/2026");
    // Dates typed as dd/mm/yyyy come out as quoted mm/dd/yyyy literals, with surrounding blanks
    // dropped: " 30/06/2026 " becomes '06/30/2026'.
    f.DataFinalV = QStringLiteral(" 30/06/2026 ");
    // An initial date that does not parse, and a blank one, drop only that bound; the matching
    // final date still applies.
    f.DataInicialE = QStringLiteral("não é data");
    f.DataFinalE = QStringLiteral("05/02/2026");
    f.DataInicialLq = QStringLiteral("   ");
    f.DataFinalLq = QStringLiteral("31/12/2026");
    f.DataInicialPg = QStringLiteral("01/03/2026");
    // The expected text shows 30/12/1899 written as NULL, not as a quoted date.
    f.DataFinalPg = QStringLiteral("30/12/1899");
    f.Doemp = QStringLiteral("12");
    // The STN source matches as a prefix (LIKE '1.500%'). The fund codes compare against COALESCE
    // of the commitment column and the allocation column.
    f.EdFonteSTN = QStringLiteral("1.500");
    f.Ediduso = QStringLiteral("0");
    f.EdFRG = QStringLiteral("01");
    f.EdFRC = QStringLiteral("110");
    f.EdFonRO = QStringLiteral("RO");
    f.VinGrupo = QStringLiteral("02");
    f.VinCodigo = QStringLiteral("100");
    // The name is upper-cased, its apostrophe doubled and wrapped in %...%. The expected text
    // keeps the accented á as typed.
    f.EdNome = QStringLiteral("d'ávila ltda");
    // Splitting out prior-year payables puts COALESCE(TPEM_RESTO, 'N') first in the ORDER BY. The
    // lower-case "i" criterion still selects the liquidation-key order.
    f.SepararRestosPagar = true;

    EXPECT_EQ(whereAndOrderOf(service.MontarSQL(f, QStringLiteral("i"))),
              QStringLiteral(
                  "WHERE DESSUB.VADEM > 0 AND DESSUB.DTPAG IS NOT NULL AND DESSUB.VAPAG > 0 AND (DESDIS.EMPRESA = 1) "
                  "AND DESSUB.VENCI >= '01/01/2026' AND DESSUB.VENCI <= '06/30/2026' AND DESPES.DATAE <= '02/05/2026' "
                  "AND VIEWLIQ.DATAE <= '12/31/2026' AND DESSUB.DTPAG >= '03/01/2026' AND DESSUB.DTPAG <= NULL "
                  "AND DESPES.NEMPG = '12' AND COALESCE(DESPES.FONTE_STN, DESDIS.FONTE_STN) LIKE '1.500%' "
                  "AND COALESCE(DESPES.FRI, DESDIS.FONINDUSO) = '0' AND COALESCE(DESPES.FRG, DESDIS.FONGRUPO) = '01' "
                  "AND COALESCE(DESPES.FRC, DESDIS.FONCODIGO) = '110' AND COALESCE(DESPES.FONRO, DESDIS.FONRO) = 'RO' "
                  "AND DESPES.VINGRUPO = '02' AND DESPES.VINCODIGO = '100' AND UPPER(DESFOR.NOME) LIKE '%D''áVILA "
                  "LTDA%'  ORDER BY COALESCE(DESPES.TPEM_RESTO, 'N') ASC, VIEWLIQ.PK_VIEWLIQ ASC, DESSUB.VENCI ASC, "
                  "DESPES.NEMPG ASC, DESSUB.NUMSUB ASC"));

    // Switches to unpaid items, no split and criterion "V", so only the situation condition and
    // the ordering change.
    f.Situacao = 1;
    f.SepararRestosPagar = false;
    const QString unpaid = service.MontarSQL(f, QStringLiteral("V"));
    EXPECT_TRUE(unpaid.contains(QStringLiteral("WHERE DESSUB.VADEM > 0 AND (DESSUB.DTPAG IS NULL OR DESSUB.VAPAG = 0) "
                                               "AND (DESDIS.EMPRESA = 1) ")));
    EXPECT_TRUE(unpaid.endsWith(QStringLiteral(" ORDER BY DESSUB.VENCI ASC, DESSUB.DTPAG DESC, DESPES.DATAE ASC, "
                                               "DESDIS.EMPRESA ASC, DESPES.NEMPG ASC, DESSUB.NUMSUB ASC")));
}

TEST(OrdemCronologicaService, MontarSQLQuotesValuesSoTheyStayValues)
{
    SisOCPDatabase fixture;
    TOrdemCronologicaService service(&fixture.db.database());
    TOrdemCronoFiltros f = TOrdemCronoFiltros::CriarPadrao();
    // Both injected texts must come back as single literals with their quotes doubled.
    f.EdNome = QStringLiteral("x' OR '1'='1");
    f.Doemp = QStringLiteral("1' OR '1'='1");
    f.DataInicialV = QStringLiteral("01/01/2026");
    // The entity filter is raw SQL, and here it holds a subquery that must still run.
    f.FiltraEntidade = QStringLiteral("DESDIS.EMPRESA IN (SELECT EMPRESA FROM CADCLI)");
    const QString sql = service.MontarSQL(f, QStringLiteral("V"));
    EXPECT_TRUE(sql.contains(QStringLiteral("LIKE '%X'' OR ''1''=''1%'")));
    EXPECT_TRUE(sql.contains(QStringLiteral("DESPES.NEMPG = '1'' OR ''1''=''1'")));

    // The text is a statement the database accepts as it is.
    firebird::Query query(fixture.db.database(), sql);
    // Opening the statement on the real fixture proves its syntax, and no row matches these
    // filters.
    EXPECT_NO_THROW(query.open());
    EXPECT_EQ(query.recordCount(), 0);
}

// ---- VerificarQuebraItem -------------------------------------------------------------------

namespace {

// Three liquidated sub-commitments of commitment 10 (NEMPG 10): liquidation 1 due 10/03,
// liquidation 2 due 20/03, liquidation 3 due 30/03.
void addLiquidations(SisOCPDatabase &fixture, FixtureValue paid1, FixtureValue paid2, FixtureValue paid3)
{
    // Commitment 10 for 90000 is split into three sub-commitments of 30000. Each has its own
    // VIEWLIQ row with liquidation number equal to i, and a payment date taken from the arguments,
    // where nullptr means unpaid.
    fixture.add(Commitment{
        .pkemp = 10, .nempg = 10, .datae = Date::fromYmd(2026, 2, 1), .subem = 1, .vadem = Money::fromUnits(90000)});
    const FixtureValue paid[] = {paid1, paid2, paid3};
    // i * 10 gives due days 10, 20 and 30 of March.
    for (int i = 1; i <= 3; ++i) {
        fixture.db.insert("VIEWLIQ", {{"PK_VIEWLIQ", i}, {"FK_DESPES", 10}, {"PKEMP", 10}, {"NUMSUB", i}});
        fixture.add(SubCommitment{.pkDessub = i,
                                  .pkemp = 10,
                                  .numsub = i,
                                  .numliq = i,
                                  .fkViewliq = i,
                                  .datae = Date::fromYmd(2026, 3, 1),
                                  .venci = Date::fromYmd(2026, 3, i * 10),
                                  .dtpag = paid[i - 1],
                                  .vadem = Money::fromUnits(30000)});
    }
}

} // namespace

TEST(OrdemCronologicaService, BreakByDueDateWhenAnEarlierItemIsStillUnpaid)
{
    // The string argument stores the ordering criterion "V" for the fixture.
    SisOCPDatabase fixture("V");
    addLiquidations(fixture, nullptr, nullptr, nullptr);
    TOrdemCronologicaService service(&fixture.db.database());

    // Paying the item due 20/03 while the one due 10/03 is unpaid.
    const TQuebraResultado r = service.VerificarQuebraItem(Date::fromYmd(2026, 3, 20), Date::fromYmd(2026, 3, 21), 2);
    EXPECT_TRUE(r.Quebra);
    EXPECT_EQ(r.Tipo, TQuebraTipo::qtQuebra);
    EXPECT_FALSE(r.PermitePagamento);
    EXPECT_EQ(r.Motivo, QStringLiteral("Quebra por antecipação: Item com vencimento/ordem anterior pendente ou "
                                       "posterior. Emp: 10/1/1"));

    // The earliest item breaks nothing while the later ones are unpaid.
    const TQuebraResultado first =
        service.VerificarQuebraItem(Date::fromYmd(2026, 3, 10), Date::fromYmd(2026, 3, 11), 1);
    EXPECT_FALSE(first.Quebra);
    EXPECT_EQ(first.Tipo, TQuebraTipo::qtSemQuebra);
    EXPECT_TRUE(first.PermitePagamento);
    EXPECT_TRUE(first.Motivo.isEmpty());
}

TEST(OrdemCronologicaService, BreakByInfluenceWhenALaterItemWasPaidBefore)
{
    SisOCPDatabase fixture("V");
    // Item 1 is paid on 10/03, item 2 is unpaid, and item 3, due 30/03, is paid on 12/03.
    addLiquidations(fixture, Date::fromYmd(2026, 3, 10), nullptr, Date::fromYmd(2026, 3, 12));
    TOrdemCronologicaService service(&fixture.db.database());

    // Item 2 is paid on 25/03 after the later item 3 was already paid. The result is a break by
    // influence, whose reason carries the other item's payment date.
    const TQuebraResultado r = service.VerificarQuebraItem(Date::fromYmd(2026, 3, 20), Date::fromYmd(2026, 3, 25), 2);
    EXPECT_TRUE(r.Quebra);
    EXPECT_EQ(r.Tipo, TQuebraTipo::qtQuebraPorInfluencia);
    EXPECT_FALSE(r.PermitePagamento);
    EXPECT_EQ(r.Motivo, QStringLiteral("Quebra por atraso: Item com vencimento/ordem posterior pago antes. "
                                       "Emp: 10/3/3 DataPg: 12/03/2026"));
}

TEST(OrdemCronologicaService, JustifiedSubCommitmentsNeverBreakTheOrder)
{
    SisOCPDatabase fixture("V");
    // Unpaid item 1 and paid item 3 would each break item 2's payment, but both are linked below
    // to one justification.
    addLiquidations(fixture, nullptr, nullptr, Date::fromYmd(2026, 3, 12));
    fixture.db.insert("DESSUB_JUST", {{"PK_DESSUB_JUST", 1}, {"DATA_JUSTI", Date::fromYmd(2026, 3, 12)}});
    fixture.db.insert("DESSUB_JUST_EMP", {{"PK_DESSUB_JUST_EMP", 1}, {"FK_DESSUB", 1}, {"FK_DESSUB_JUST", 1}});
    fixture.db.insert("DESSUB_JUST_EMP", {{"PK_DESSUB_JUST_EMP", 2}, {"FK_DESSUB", 3}, {"FK_DESSUB_JUST", 1}});
    TOrdemCronologicaService service(&fixture.db.database());

    // With both conflicting items justified, paying item 2 reports no break.
    EXPECT_FALSE(service.VerificarQuebraItem(Date::fromYmd(2026, 3, 20), Date::fromYmd(2026, 3, 25), 2).Quebra);
}

TEST(OrdemCronologicaService, BreakByLiquidationOrderUsesTheLiquidationKey)
{
    // Under "I" the order follows the liquidation key, not the due date.
    SisOCPDatabase fixture("I");
    // Due dates say nothing here: liquidation 3 is due first but was liquidated last.
    addLiquidations(fixture, nullptr, nullptr, nullptr);
    // Moves item 3's due date to 01/03, ahead of the other two.
    fixture.db.execute(QStringLiteral("UPDATE DESSUB SET VENCI = '2026-03-01' WHERE NUMSUB = 3"));
    TOrdemCronologicaService service(&fixture.db.database());

    // Item 3 is now due first, yet it still breaks, because item 1, with the lower liquidation
    // key, is unpaid.
    const TQuebraResultado r = service.VerificarQuebraItem(Date::fromYmd(2026, 3, 1), Date::fromYmd(2026, 3, 2), 3);
    EXPECT_EQ(r.Tipo, TQuebraTipo::qtQuebra);
    EXPECT_EQ(r.Motivo, QStringLiteral("Quebra por antecipação: Item com vencimento/ordem anterior pendente ou "
                                       "posterior. Emp: 10/1/1"));
    // Item 1 reports no break even when given a due date of 30/03, since only the key decides the
    // order under "I".
    EXPECT_FALSE(service.VerificarQuebraItem(Date::fromYmd(2026, 3, 30), Date::fromYmd(2026, 3, 2), 1).Quebra);
}
