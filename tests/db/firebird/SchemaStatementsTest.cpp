// Every statement that the module runs must prepare against the schema script: a missing table or
// column, or an incompatible type in a UNION, fails here rather than in front of the clerk.
#include "FixtureDatabase.h"
#include "ParamNames.h"
#include "core/Exceptions.h"
#include "db/firebird/Query.h"
#include "db/firebird/Statement.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vediv;

namespace {

// The SisOCP extraction query, with the default entity filter.
QString sisocpExtraction()
{
    const QString f = QStringLiteral("DESDIS.EMPRESA IN (SELECT EMPRESA FROM CADCLI) AND ");
    const QString h =
        QStringLiteral("CAST(' ' AS CHAR(1)), CAST(0 AS INTEGER), CAST(0 AS INTEGER), a.licit, a.numlic, "
                       "COALESCE(NULLIF(TRIM(A.PROC), ''), NULLIF(TRIM(A.PROCLIC), ''), NULLIF(TRIM(A.NUMLICMOD), ''), "
                       "NULLIF(TRIM(CAST(A.NUMLIC AS VARCHAR(30))), '')), a.proclic, a.numlicmod, "
                       "CAST(A.VINGRUPO||'.'||A.VINCODIGO AS VARCHAR(7)), ");
    const QString j =
        QStringLiteral("INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA INNER JOIN DESFOR ON DESFOR.CODIF = A.CODIF "
                       "INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO=A.VINGRUPO AND VINCODIGO.VINCODIGO=A.VINCODIGO ");
    const QString e = QStringLiteral(
        "a.catec NOT like '3.1%' AND a.catec NOT like '4.4.90.91%' AND a.catec NOT like '4.5.90.91%' AND "
        "a.catec NOT like '3.2%' AND a.catec NOT like '4.6%' AND ");
    const QString q =
        QStringLiteral("((a.vadem > :VALOR AND (a.catec IS NOT null OR A.CATEC_ANT IS NOT NULL)) OR "
                       "((upper(a.licit) like 'CONCO%') OR (upper(a.licit) like 'TOMA%') OR "
                       "(upper(a.licit) like '%CONCO%') OR (upper(a.licit) like '%TOMA%') OR "
                       "(upper(a.licit) like 'OBRA CONVITE%') OR (upper(a.licit) like '%OBRA CONVITE% '))) ");
    const QString s1 =
        QStringLiteral(
            "select cast(0 as integer) as TI, VINCODIGO.TIPO as RECURSO, CAST(' ' AS CHAR(1)) AS VI, "
            "CAST(0 AS INTEGER) AS SE, CAST(0 AS INTEGER) AS SEQ, a.licit, a.numlic, "
            "COALESCE(NULLIF(TRIM(A.PROC), ''), NULLIF(TRIM(A.PROCLIC), ''), NULLIF(TRIM(A.NUMLICMOD), ''), "
            "NULLIF(TRIM(CAST(A.NUMLIC AS VARCHAR(30))), '')) AS PROC, a.proclic, a.numlicmod, "
            "CAST(A.VINGRUPO||'.'||A.VINCODIGO AS VARCHAR(7)) AS BALCO, DESFOR.nome, DESFOR.INSMF, a.docum, a.nempg, "
            "a.datae, A.VAPAG AS VADEM, COALESCE(a.venci, a.dtpag) AS venci, CAST(a.dtpag AS DATE) DTPAG, "
            "CAST(a.subem AS INTEGER) AS SUBEM, CAST(0 AS INTEGER) AS sub, a.catec, a.DTJUS, a.pkemp from DESPES A "
            "INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA INNER JOIN DESFOR ON DESFOR.CODIF = A.CODIF "
            "INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO=A.VINGRUPO AND VINCODIGO.VINCODIGO=A.VINCODIGO "
            "where A.subem=0 AND A.dtpag >= :DATAI AND A.dtpag <= :DATAF AND a.catec NOT like '3.1%' AND "
            "a.catec NOT like '4.4.90.91%' AND a.catec NOT like '4.5.90.91%' AND a.catec NOT like '3.2%' AND "
            "a.catec NOT like '4.6%' AND a.vapag > 0 AND ")
        + f + q;
    const QString s2 =
        QStringLiteral("select cast(0 AS integer), VINCODIGO.TIPO as RECURSO, ") + h
        + QStringLiteral("DESFOR.nome, DESFOR.INSMF, a.docum, a.nempg, DESSUB.datae, DESSUB.VAPAG, "
                         "COALESCE(DESSUB.venci, DESSUB.dtpag) AS venci, CAST(DESSUB.dtpag AS DATE), "
                         "CAST(0 AS INTEGER), DESSUB.NUMSUB, a.catec, DESSUB.DTJUS, a.pkemp from DESSUB "
                         "INNER JOIN DESPES A ON A.PKEMP = DESSUB.PKEMP ")
        + j + QStringLiteral("where DESSUB.NUMSUB > 0 AND DESSUB.dtpag >= :DATAI AND DESSUB.dtpag <= :DATAF AND ") + e
        + QStringLiteral("a.vapag > 0 AND ") + f + q;
    const QString s3 = QStringLiteral("select cast(0 as integer), VINCODIGO.TIPO as RECURSO, ") + h
                       + QStringLiteral("DESFOR.nome, DESFOR.INSMF, a.docum, a.nempg, a.datae, A.VADEM, "
                                        "COALESCE(a.venci, a.dtliq) AS venci, CAST(null AS DATE), CAST(0 AS INTEGER), "
                                        "CAST(0 AS INTEGER), a.catec, a.DTJUS, a.pkemp from DESPES A ")
                       + j
                       + QStringLiteral("where a.pkemp not in (select pkemp from despes where DTPAG <= :DATAF) "
                                        "and a.pkemp not in (select pkemp from dessub where dessub.datae <= :DATAF) "
                                        "AND A.datae >= :DATAI AND a.datae <= :DATAF AND A.DTLIQ IS NOT NULL AND ")
                       + e + QStringLiteral("A.VADEM > 0 AND ") + f + q;
    const QString s4 =
        QStringLiteral("select cast(0 AS integer), VINCODIGO.TIPO as RECURSO, ") + h
        + QStringLiteral("DESFOR.nome, DESFOR.INSMF, a.docum, a.nempg, DESSUB.datae, DESSUB.VADEM AS VADEM, "
                         "COALESCE(DESSUB.venci, a.dtliq) AS venci, CAST(NULL AS DATE), CAST(0 AS INTEGER), "
                         "DESSUB.NUMSUB, a.catec, DESSUB.DTJUS, a.pkemp from DESSUB "
                         "INNER JOIN DESPES A ON A.PKEMP = DESSUB.PKEMP ")
        + j
        + QStringLiteral("LEFT JOIN DESSUB P ON P.PKEMP=DESSUB.PKEMP AND P.NUMSUB=DESSUB.NUMSUB "
                         "where P.DTPAG <= :DATAF AND P.VAPAG IS NULL AND DESSUB.datae >= :DATAI AND "
                         "DESSUB.datae <= :DATAF AND ")
        + e + QStringLiteral("A.VADEM > 0 AND ") + f + q;
    return s1 + QStringLiteral("UNION ") + s2 + QStringLiteral("UNION ") + s3 + QStringLiteral("UNION ") + s4;
}

// The chronological-order listing with every filter in use.
QString chronologicalListing()
{
    return QStringLiteral(
        "SELECT   CASE     WHEN (DESPES.VADEM > 80000.00 AND (DESPES.CATEC IS NOT NULL OR DESPES.CATEC_ANT IS NOT NULL)) "
        "      OR ((UPPER(DESPES.LICIT) LIKE 'CONCO%') OR (UPPER(DESPES.LICIT) LIKE 'TOMA%') "
        "       OR (UPPER(DESPES.LICIT) LIKE '%CONCO%') OR (UPPER(DESPES.LICIT) LIKE '%TOMA%') "
        "       OR (UPPER(DESPES.LICIT) LIKE 'OBRA CONVITE%') OR (UPPER(DESPES.LICIT) LIKE '%OBRA CONVITE%')) "
        "    THEN 'Maior Limite'     ELSE 'Menor Limite'   END AS TIPOLISTA, "
        "  VIEWLIQ.PK_VIEWLIQ,   VIEWLIQ.DATAE AS DTLIQ,   DESSUB.VENCI,   DESSUB.DTPAG,   DESSUB.VAPAG, "
        "  DESSUB.VADEM,   DESPES.PKEMP,   DESPES.NEMPG,   DESSUB.NUMSUB,   DESPES.LICIT, "
        "  DESFOR.NOME AS FORNECEDORNOME,   DESFOR.INSMF,   DESPES.VINGRUPO,   DESPES.VINCODIGO,   DESDIS.EMPRESA, "
        "  COALESCE(DESPES.TPEM_RESTO, 'N') AS TPEM_RESTO,   DESSUB.DESCO, "
        "  (DESSUB.VAPAG - DESSUB.DESCO) AS VAPAG_LIQUIDO, "
        "  COALESCE(DESPES.FONTE_STN, DESDIS.FONTE_STN) AS FONTE_STN, "
        "  COALESCE(DESPES.FRG, DESDIS.FONGRUPO) AS FONGRUPO,   COALESCE(DESPES.FRC, DESDIS.FONCODIGO) AS FONCODIGO, "
        "  COALESCE(DESPES.FRI, DESDIS.FONINDUSO) AS FONINDUSO,   COALESCE(DESPES.FONRO, DESDIS.FONRO) AS FONRO, "
        "  DESSUB_JUST.DATA_JUSTI, "
        "  CAST(SUBSTRING(DESSUB_JUST.JUSTIFICATIVA FROM 1 FOR 500) AS VARCHAR(500)) AS JUSTIFICATIVA  "
        "FROM DESSUB INNER JOIN VIEWLIQ ON VIEWLIQ.PK_VIEWLIQ = DESSUB.FK_VIEWLIQ "
        "INNER JOIN DESPES ON DESPES.PK_DESPES = VIEWLIQ.FK_DESPES INNER JOIN DESFOR ON DESFOR.PK_DESFOR = DESPES.FK_DESFOR "
        "INNER JOIN DESDIS ON DESDIS.PK_DESDIS = DESPES.FK_DESDIS LEFT JOIN DESSUB_JUST_EMP ON DESSUB_JUST_EMP.FK_DESSUB = "
        "DESSUB.PK_DESSUB LEFT JOIN DESSUB_JUST ON DESSUB_JUST.PK_DESSUB_JUST = DESSUB_JUST_EMP.FK_DESSUB_JUST  "
        "WHERE DESSUB.VADEM > 0 AND DESSUB.DTPAG IS NOT NULL AND DESSUB.VAPAG > 0 AND (DESDIS.EMPRESA = 1) "
        "AND DESSUB.VENCI >= '01/01/2026' AND DESPES.DATAE <= '06/30/2026' AND VIEWLIQ.DATAE >= '01/01/2026' "
        "AND DESSUB.DTPAG <= '06/30/2026' AND DESPES.NEMPG = '12' "
        "AND COALESCE(DESPES.FONTE_STN, DESDIS.FONTE_STN) LIKE '15%' AND COALESCE(DESPES.FRI, DESDIS.FONINDUSO) = '0' "
        "AND COALESCE(DESPES.FRG, DESDIS.FONGRUPO) = '1' AND COALESCE(DESPES.FRC, DESDIS.FONCODIGO) = '110' "
        "AND COALESCE(DESPES.FONRO, DESDIS.FONRO) = '01' AND DESPES.VINGRUPO = '01' AND DESPES.VINCODIGO = '110' "
        "AND UPPER(DESFOR.NOME) LIKE '%D''AVILA%'  "
        "ORDER BY COALESCE(DESPES.TPEM_RESTO, 'N') ASC, DESSUB.VENCI ASC, DESSUB.DTPAG DESC, DESPES.DATAE ASC, "
        "DESDIS.EMPRESA ASC, DESPES.NEMPG ASC, DESSUB.NUMSUB ASC");
}

QString breakQuery(const QString &key, const QString &column)
{
    return QStringLiteral(
               "SELECT FIRST 1 DESPES.NEMPG, DESSUB.NUMLIQ, DESSUB.NUMSUB, DESSUB.VENCI, DESSUB.DTPAG, DESSUB.FK_VIEWLIQ,"
               "        CASE WHEN ((%2 < :%1 AND (DESSUB.DTPAG IS NULL OR DESSUB.DTPAG > :DTPAG))) THEN 1 ELSE 2 END "
               "AS TIPOQUEBRA FROM DESSUB INNER JOIN VIEWLIQ ON VIEWLIQ.PK_VIEWLIQ = DESSUB.FK_VIEWLIQ INNER JOIN DESPES "
               "ON DESPES.PK_DESPES = VIEWLIQ.FK_DESPES LEFT JOIN DESSUB_JUST_EMP ON DESSUB_JUST_EMP.FK_DESSUB = "
               "DESSUB.PK_DESSUB WHERE DESSUB_JUST_EMP.FK_DESSUB IS NULL   AND (((%2 < :%1 AND (DESSUB.DTPAG IS NULL OR "
               "DESSUB.DTPAG > :DTPAG)))    OR ((%2 > :%1 AND (DESSUB.DTPAG < :DTPAG)))) ORDER BY DESSUB.DTPAG DESC, %2 ASC")
        .arg(key, column);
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
        QStringLiteral("SELECT FONTE, GRUPO FROM CONFIG_FONTE_CRONO"), chronologicalListing(),
        breakQuery(QStringLiteral("PK_VIEWLIQ"), QStringLiteral("DESSUB.FK_VIEWLIQ")),
        breakQuery(QStringLiteral("VENCI"), QStringLiteral("DESSUB.VENCI")),
        // SisOCP extraction and its auxiliary queries
        sisocpExtraction(),
        QStringLiteral("select count(pkemp) as subem from dessub where numsub <= :NUMSUB and pkemp = :PKEMP"),
        QStringLiteral("select count(pkemp) as subem from dessub where pkemp = :PKEMP"),
        QStringLiteral(
            "select first 1 a.* from viewliq a inner join nota b on b.pkemp = a.pkemp and b.numsub = a.numsub "
            "inner join dessub c on c.pkemp = a.pkemp and c.numliq = a.numsub where a.pkemp = :PKEMP and "
            "c.numsub = :NUMSUB order by a.numsub"),
        QStringLiteral("select first 1 a.*, case when char_length(a.nota) > 9 then substring(a.nota from "
                       "char_length(a.nota)-9 for char_length(a.nota)) else a.nota end as \"NF\" from nota a where "
                       "a.pkemp = :PKEMP and a.numsub = :NUMSUB"),
        // Advances (SisADI, Annex I)
        QStringLiteral(
            "select a.pkemp, a.nempg, a.numsub, desfor.nome, desfor.insmf, desfor.inest,        a.vapag as "
            "vadem, a.dtpag, despes.catec, ad.dtprestacao as ate from viewvapag a inner join despes on "
            "despes.pkemp = a.pkemp left join desfor on despes.codif = desfor.codif left join (select pkemp, "
            "max(dtprestacao) as dtprestacao from despesad group by pkemp) ad on "
            "ad.pkemp = despes.pkemp where despes.tpem = 'AD'   and a.vapag > 0   and a.dtpag between :DATAI "
            "and :DATAF order by a.dtpag, a.nempg"),
        QStringLiteral("select * from cadcli"),
        // SIOPS registration data
        QStringLiteral("select * \nfrom PARSIOPS\norder by UF, MUNICIPIO"),
        QStringLiteral("select * \nfrom PARSIOPSREL\norder by UF, MUNICIPIO")),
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
