// Every statement that the module runs must prepare against the schema script: a missing table or
// column, or an incompatible type in a UNION, fails here rather than in front of the clerk. The
// exports' statements are taken from the functions that build them, so a change there is checked.
#include "FixtureDatabase.h"
#include "ParamNames.h"
#include "core/Exceptions.h"
#include "db/firebird/Query.h"
#include "db/firebird/Statement.h"
#include "sisadi/CadSiops.h"
#include "sisadi/SQLAdiantamentos.h"
#include "sisocp/MontarSQLSisOCP.h"
#include "sisocp/OrdemCronologicaService.h"
#include "sisocp/SisOCPAuxiliaryQueries.h"
#include "sisocp/SisOCPParametros.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vediv;

namespace {

// The chronological-order listing with every filter in use, under either criterion.
QString chronologicalListing(const char *criterio)
{
    sisocp::TOrdemCronoFiltros f = sisocp::TOrdemCronoFiltros::CriarPadrao();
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
    return sisocp::TOrdemCronologicaService(nullptr).MontarSQL(f, QString::fromLatin1(criterio));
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
        // Client-entity record and suite settings
        QStringLiteral(
            "SELECT TRIM(RF.RDB$RELATION_NAME) AS TBL, TRIM(RF.RDB$FIELD_NAME) AS CLMN FROM RDB$RELATION_FIELDS RF "
            "WHERE (RF.RDB$RELATION_NAME = 'CADCLI' AND RF.RDB$FIELD_NAME = 'EST') OR "
            "(RF.RDB$RELATION_NAME = 'TABEMPRESA' AND RF.RDB$FIELD_NAME = 'TIPO')"),
        QStringLiteral(
            "SELECT CC.EST, CC.MEXER, CC.CGC, CC.SEMXML, CC.CLNT1, CC.CICLO_PPA, CC.CONTROLE_RESERVA, CC.CID, "
            "CC.CGC, CC.ENDERE, CC.PCASP, CC.CIDADE_IBGE, CC.CARREGA_XML, CC.EMPRESA, CC.ORDCRE FROM CADCLI CC "
            " WHERE CC.DB = 2 "),
        QStringLiteral("SELECT NROSCRIPT FROM VERSAO"),
        QStringLiteral("select empresa from cadcli  WHERE CADCLI.DB = 1 "), QStringLiteral("select * from cadcli "),
        QStringLiteral("UPDATE CADCLI SET TRAVA = NULL  WHERE DB = 1 "),
        QStringLiteral("select TRAVADIARIO FROM CADCLI "),
        QStringLiteral("select a.tipo from tabempresa a inner join cadcli b on b.empresa = a.empresa  AND B.DB = 1 "),
        QStringLiteral("select coalesce(NULLIF(orcamento,''), 'IMPLANTADO') as orcamento from cadcli "),
        QStringLiteral("select LEI from AUTORCAM  WHERE AUTORCAM.DB = 1  and tipolei = 'PPA'"),
        QStringLiteral("select PK_AUTORCAM from AUTORCAM WHERE tipolei = 'LDO' and extract(year from DTVIG) = "
                       "(select MEXER from CADCLI)"),
        QStringLiteral("SELECT A.PK_CONFIG_QALO, A.MODULO, A.PARAMETRO, A.VALOR FROM CONFIG_QALO A "),
        QStringLiteral(
            "SELECT A.PK_CONFIG_QALO_EMPRESA, A.FK_CONFIG_QALO, A.EMPRESA, A.VALOR FROM CONFIG_QALO_EMPRESA A "
            "INNER JOIN CONFIG_QALO B ON B.PK_CONFIG_QALO = A.FK_CONFIG_QALO WHERE "
            "(COALESCE(B.PARAMETROPOR, '') = 'E')  AND A.DB = 1 "),
        QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('_DB', '-1');"),
        // Data module
        QStringLiteral("SELECT A.* FROM CONFIG_QALO A WHERE A.modulo = 'CONTAS' AND A.parametro = 'X'"),
        // Chronological order rules
        QStringLiteral("SELECT LIMITE_CRONO FROM CADCLI"), QStringLiteral("SELECT CRONO_ORDEM FROM CADCLI"),
        QStringLiteral("SELECT D.FONGRUPO, D.FONCODIGO, D.FONINDUSO, D.VINGRUPO, D.VINCODIGO, D.EMPRESA FROM DESDIS D "
                       "WHERE D.FICHA = :FICHA"),
        QStringLiteral("SELECT FONTE, GRUPO FROM CONFIG_FONTE_CRONO"), chronologicalListing("V"),
        chronologicalListing("I"), sisocp::TOrdemCronologicaService::SQLQuebraPorLiquidacao(),
        sisocp::TOrdemCronologicaService::SQLQuebraPorVencimento(),
        // SisOCP extraction, with the default entity filter and with none, and its auxiliary queries
        sisocp::MontarSQLSisOCP(sisocp::TSisOCPParametros::CriarPadrao().FiltroEmpresa), sisocp::MontarSQLSisOCP(u""),
        sisocp::SisOCPAuxiliaryQueries::SQLParcelaAte(), sisocp::SisOCPAuxiliaryQueries::SQLTotalParcelas(),
        sisocp::SisOCPAuxiliaryQueries::SQLLiquidacaoComNota(), sisocp::SisOCPAuxiliaryQueries::SQLNumeroNota(),
        // Advances (SisADI, Annex I)
        sisadi::SQLAdiantamentos(), QStringLiteral("select * from cadcli"),
        // SIOPS registration data
        sisadi::CadSiops::sqlParsiops(), sisadi::CadSiops::sqlParsiopsRel()),
    // Named by the row's number and the first table it reads: "Row3_VERSAO".
    vediv::testing::numberedBy([](const QString &sql) {
        const QRegularExpressionMatch from =
            QRegularExpression(QStringLiteral("\\bfrom\\s+(\\S+)"), QRegularExpression::CaseInsensitiveOption)
                .match(sql);
        return from.hasMatch() ? from.captured(1) : sql;
    }));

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
