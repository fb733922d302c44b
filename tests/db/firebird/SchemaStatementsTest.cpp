// Every statement that the module runs must prepare against the schema script: a missing table or
// column, or an incompatible type in a UNION, fails here rather than in front of the clerk. The
// exports' statements are taken from the functions that build them, so a change there is checked.
#include "FixtureDatabase.h"
#include "ParamNames.h"
#include "QStringPrinter.h"
#include "core/Exceptions.h"
#include "db/TCadCli.h"
#include "db/TConexao.h"
#include "db/TDM.h"
#include "db/firebird/Query.h"
#include "db/firebird/Statement.h"
#include "ordemcronologica/OrdemCronologicaService.h"
#include "sisadi/CadSiops.h"
#include "sisadi/SQLAdiantamentos.h"
#include "sisocp/MontarSQLSisOCP.h"
#include "sisocp/SisOCPAuxiliaryQueries.h"
#include "sisocp/SisOCPParametros.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vediv;

namespace {

// The chronological-order listing with every filter in use, under either criterion.
QString chronologicalListing(const char *criterio)
{
    ordemcronologica::TOrdemCronoFiltros f = ordemcronologica::TOrdemCronoFiltros::CriarPadrao();
    f.Situacao = 0;
    f.FiltraEntidade = QStringLiteral("DESDIS.EMPRESA = 1");
    f.DataInicialV = QStringLiteral("01/01/2026");
    f.DataFinalE = QStringLiteral("30/06/2026");
    f.DataInicialLq = QStringLiteral("01/01/2026");
    f.DataFinalPg = QStringLiteral("30/06/2026");
    f.Doemp = QStringLiteral("12");
    f.EdFonteSTN = QStringLiteral("15");
    f.Ediduso = QStringLiteral("0");
    f.EdFRG = QStringLiteral("1");
    f.EdFRC = QStringLiteral("110");
    f.EdFonRO = QStringLiteral("01");
    f.VinGrupo = QStringLiteral("01");
    f.VinCodigo = QStringLiteral("110");
    f.EdNome = QStringLiteral("d'Avila");
    f.SepararRestosPagar = true;
    f.AcimaLimite = Money::fromUnits(80000);
    return ordemcronologica::TOrdemCronologicaService(nullptr).MontarSQL(f, QString::fromLatin1(criterio));
}

class SchemaStatementsTest : public ::testing::TestWithParam<QString>
{
protected:
    static void SetUpTestSuite() { fixture = new test::FixtureDatabase(); }
    static void TearDownTestSuite()
    {
        delete fixture;
        fixture = nullptr;
    }
    static test::FixtureDatabase *fixture;
};

test::FixtureDatabase *SchemaStatementsTest::fixture = nullptr;

TEST_P(SchemaStatementsTest, Prepares)
{
    firebird::Statement statement(fixture->database(), GetParam());
    try {
        statement.prepare();
    } catch (const Exception &e) {
        FAIL() << e.what() << "\n" << GetParam().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    ModuleStatements, SchemaStatementsTest,
    ::testing::Values(
        // Entity record (its reads run through TCadCli below) and the data module's parameter read
        db::TCadCli::SQLContextoDB(), db::TDM::SQLRetornaParametro(),
        // Chronological order rules
        ordemcronologica::TOrdemCronologicaService::SQLLimiteCrono(),
        ordemcronologica::TOrdemCronologicaService::SQLCronoOrdem(),
        ordemcronologica::TOrdemCronologicaService::SQLFichaConfig(),
        ordemcronologica::TOrdemCronologicaService::SQLConfiguracoesFonteCrono(), chronologicalListing("V"),
        chronologicalListing("I"), ordemcronologica::TOrdemCronologicaService::SQLQuebraPorLiquidacao(),
        ordemcronologica::TOrdemCronologicaService::SQLQuebraPorVencimento(),
        // SisOCP extraction, with the default entity filter and with none, and its auxiliary queries
        sisocp::MontarSQLSisOCP(sisocp::TSisOCPParametros::CriarPadrao().FiltroEmpresa), sisocp::MontarSQLSisOCP(u""),
        sisocp::SisOCPAuxiliaryQueries::SQLParcelaAte(), sisocp::SisOCPAuxiliaryQueries::SQLTotalParcelas(),
        sisocp::SisOCPAuxiliaryQueries::SQLLiquidacaoComNota(), sisocp::SisOCPAuxiliaryQueries::SQLNumeroNota(),
        // Advances (SisADI, Annex I)
        sisadi::SQLAdiantamentos(),
        // SIOPS registration data
        sisadi::CadSiops::sqlParsiops(), sisadi::CadSiops::sqlParsiopsRel()),
    // Named by the row's number and the first table it reads: "Row3_VERSAO".
    vediv::testing::numberedBy([](const QString &sql) {
        const QRegularExpressionMatch from =
            QRegularExpression(QStringLiteral("\\bfrom\\s+(\\S+)"), QRegularExpression::CaseInsensitiveOption)
                .match(sql);
        return from.hasMatch() ? from.captured(1) : sql;
    }));

// The entity record's statements are built by TCadCli from its entity's filter: they are run by
// TCadCli itself, on a database of two entities with the multi-entity structure, each read and
// write once. A statement that names what the schema lacks fails here.
TEST(SchemaTest, TheEntityRecordsStatementsRunOnIt)
{
    test::FixtureDatabase fixture;
    fixture.insert("VERSAO", {{"NROSCRIPT", 15344}});
    fixture.insert("CADCLI", {{"DB", 1}, {"EMPRESA", 10}, {"CLNT1", "Prefeitura"}});
    fixture.insert("CADCLI", {{"DB", 2}, {"EMPRESA", 20}, {"CLNT1", "Câmara"}});
    fixture.insert("TABEMPRESA", {{"EMPRESA", 10}, {"TIPO", 1}, {"DB", 1}});
    // A parameter with a value of its own for company 10: both parameter reads must run to give it.
    fixture.insert("CONFIG_QALO", {{"PK_CONFIG_QALO", 1},
                                   {"MODULO", "CONTAS"},
                                   {"PARAMETRO", "P"},
                                   {"VALOR", "geral"},
                                   {"PARAMETROPOR", "E"},
                                   {"DB", 1}});
    fixture.insert(
        "CONFIG_QALO_EMPRESA",
        {{"PK_CONFIG_QALO_EMPRESA", 1}, {"FK_CONFIG_QALO", 1}, {"EMPRESA", 10}, {"VALOR", "da empresa"}, {"DB", 1}});
    const QString company = QStringLiteral("10");
    db::TConexao conexao(QStringLiteral("Conexao"),
                         db::ConnectionParameterList{{QStringLiteral("DataBase"), fixture.path()},
                                                     {QStringLiteral("User_Name"), QStringLiteral("QALOADM8")},
                                                     {QStringLiteral("CharacterSet"), QStringLiteral("WIN1252")},
                                                     {QStringLiteral("Trim Char"), QStringLiteral("True")}});
    try {
        db::TCadCli cadcli(&conexao, 1);
        cadcli.setQaloEmpresa(&company);
        ASSERT_TRUE(cadcli.EstruturaDB());
        EXPECT_EQ(cadcli.CLNT1(), QStringLiteral("Prefeitura"));
        EXPECT_EQ(cadcli.Empresa(), QStringLiteral("10"));
        EXPECT_EQ(cadcli.EmpresaTipo(), QStringLiteral("1"));
        EXPECT_TRUE(cadcli.Implantado());
        for (const auto &read : {&db::TCadCli::LeiPPAInicial, &db::TCadCli::LeiLDOInicial, &db::TCadCli::LeiLOAInicial,
                                 &db::TCadCli::PKLeiPPAInicial, &db::TCadCli::PKLeiLDOInicial})
            EXPECT_TRUE((cadcli.*read)().isEmpty());
        cadcli.setTRAVA(QStringLiteral("T1"));
        cadcli.setTRAVADIARIO(QString());
        EXPECT_EQ(cadcli.TRAVA(), QStringLiteral("T1"));
        EXPECT_TRUE(cadcli.TRAVADIARIO().isEmpty());
        EXPECT_EQ(cadcli.GetCampo(QStringLiteral("EMPRESA")), QStringLiteral("10"));
        EXPECT_EQ(cadcli.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("P")),
                  QStringLiteral("da empresa"));
    } catch (const Exception &e) {
        FAIL() << e.what();
    }
}

TEST(SchemaTest, ColumnsTheRecordAddsAreAlreadyThere)
{
    test::FixtureDatabase fixture;
    firebird::Query q(
        fixture.database(),
        QStringLiteral(
            "SELECT COUNT(*) AS N FROM RDB$RELATION_FIELDS RF WHERE (RF.RDB$RELATION_NAME = 'CADCLI' AND "
            "RF.RDB$FIELD_NAME IN ('EST', 'MEXER', 'CGC', 'CLNT1', 'CONTROLE_RESERVA', 'CID', 'SEMXML', 'CICLO_PPA', "
            "'PCASP', 'CIDADE_IBGE', 'CARREGA_XML', 'EMPRESA')) OR (RF.RDB$RELATION_NAME = 'TABEMPRESA' AND "
            "RF.RDB$FIELD_NAME = 'TIPO')"));
    q.open();
    EXPECT_EQ(q.field(u"N").asInt(), 13);
}

} // namespace
