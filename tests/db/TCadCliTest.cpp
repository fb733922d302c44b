/*
 * Checks db::TCadCli against a Firebird fixture database that holds two entities in CADCLI and
 * TABEMPRESA. Each test inserts a VERSAO script number, builds a TCadCli on a connection from
 * conexao(), and compares its answers with values read back on a separate connection by read().
 * Most tests are tables of case structs looped under SCOPED_TRACE. Cases in one loop share the
 * fixture database, so a drop, grant or write made by an earlier case is still there for the later
 * ones. The areas covered are the entity structure and DB filter, field loading and reloading,
 * column repair, GetCampo/SetCampo name checks, lock caching, derived reads and the parameter
 * lookup.
 */
#include "db/TCadCli.h"
#include "FixtureDatabase.h"
#include "core/Exceptions.h"
#include "db/TConexao.h"
#include "db/firebird/Query.h"
#include "db/firebird/Statement.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vediv;

namespace {

// Shared start of the refusal message that GetCampo and SetCampo raise as an Exception.
const QString notFoundPrefix = QStringLiteral("Campo: ");
// Builds the exact text expected from a refused column name, so notFound("NAOEXISTE") yields
// "Campo: NAOEXISTE não encontrado na tabela cadcli." followed by CR LF and the support sentence.
QString notFound(const QString &campo)
{
    return notFoundPrefix + campo + QStringLiteral(" não encontrado na tabela cadcli.\r\n")
           + QStringLiteral("Por favor atualizar o sistema ou entra em contato com o nosso suporte");
}

// A yearly database of two entities (DB 1, company 10 and DB 2, company 20) and a connection to it
// with the data module's settings, closed until something opens it.
class TCadCliTest : public ::testing::Test
{
protected:
    // VERSAO is left empty here so each test picks its own script number, and with it whether the
    // database counts as multi-entity.
    void SetUp() override
    {
        // Entity 1 fills every optional field. CARREGA_XML is a lower-case "s" so the tests can
        // show that the flag compares case-sensitively.
        fixture.insert("CADCLI", {{"DB", 1},
                                  {"EMPRESA", 10},
                                  {"MEXER", "2026"},
                                  {"EST", "SP"},
                                  {"CLNT1", "Prefeitura"},
                                  {"SEMXML", "S"},
                                  {"CARREGA_XML", "s"},
                                  {"CICLO_PPA", 2026},
                                  {"CID", "Salto"},
                                  {"ENDERE", "Rua A"},
                                  {"ORDCRE", "S"},
                                  {"TRAVA", "T1"},
                                  {"TRAVADIARIO", "D1"}});
        // Entity 2 leaves SEMXML, CARREGA_XML, CICLO_PPA, ENDERE, ORDCRE and TRAVADIARIO unset, so
        // reads of it show the defaults: 0, false or an empty string.
        fixture.insert("CADCLI", {{"DB", 2},
                                  {"EMPRESA", 20},
                                  {"MEXER", "2026"},
                                  {"EST", "SP"},
                                  {"CLNT1", "Câmara"},
                                  {"CID", "Itu"},
                                  {"TRAVA", "T2"}});
        // TABEMPRESA links each company to a type and a DB. EmpresaTipo reads the TIPO column,
        // giving "1" for entity 1 and "2" for entity 2.
        fixture.insert("TABEMPRESA", {{"EMPRESA", 10}, {"TIPO", 1}, {"DB", 1}});
        fixture.insert("TABEMPRESA", {{"EMPRESA", 20}, {"TIPO", 2}, {"DB", 2}});
    }

    // Adds one VERSAO row. A test that needs a different number deletes the old row first, as
    // StructureFilterAndLoad does.
    void setVersao(int nroscript) { fixture.insert("VERSAO", {{"NROSCRIPT", nroscript}}); }

    // Returns a new connection that is still closed. The default user is the one that may alter
    // tables, and RepairThatCannotRun passes "OUTRO" for a user that only has SELECT grants.
    std::unique_ptr<db::TConexao> conexao(const QString &user = QStringLiteral("QALOADM8"))
    {
        return std::make_unique<db::TConexao>(
            QStringLiteral("Conexao"),
            db::ConnectionParameterList{{QStringLiteral("DataBase"), fixture.path()},
                                        {QStringLiteral("User_Name"), user},
                                        {QStringLiteral("CharacterSet"), QStringLiteral("WIN1252")},
                                        {QStringLiteral("Trim Char"), QStringLiteral("True")}});
    }

    // One value read on a connection of its own, so that nothing cached answers.
    QString read(const QString &sql)
    {
        // A fresh connection keeps TCadCli's own connection and anything it has cached out of the
        // answer.
        auto other = conexao();
        other->Open();
        firebird::Query query(other->database(), sql);
        query.open();
        // A missing row and a NULL both come back as "<null>", so every check compares one string,
        // including checks that a write stored NULL.
        return query.isEmpty() || query.fieldAt(0).isNull() ? QStringLiteral("<null>") : query.fieldAt(0).asText();
    }

    bool hasColumn(const char *table, const char *column)
    {
        // Firebird keeps unquoted identifiers in upper case in RDB$RELATION_FIELDS, so callers
        // must pass upper-case names. The count comes back as text, and "1" means the column
        // exists.
        return read(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1' "
                                   "AND RDB$FIELD_NAME = '%2'")
                        .arg(QLatin1String(table), QLatin1String(column)))
               == QLatin1String("1");
    }

    // A new database for each test. ParameterLookup builds its own database for each case instead,
    // because it drops and recreates tables.
    test::FixtureDatabase fixture;
};

// One row of StructureFilterAndLoad. db is -1 and filtro is empty when the database is not
// multi-entity. filtro is the expected result of FiltraDB("A", "WHERE").
struct StructureCase
{
    const char *name;
    int versao; // 0: VERSAO has no row
    int entity;
    bool estrutura;
    int db;
    const char *filtro;
    const char *clnt1; // nullptr: not checked (one entity expected in such a database)
    const char *empresa;
};

TEST_F(TCadCliTest, StructureFilterAndLoad)
{
    // 15343 and 15344 are the two sides of the boundary. The cases expect script 15344 and above
    // to switch on the per-entity structure, and anything lower, or no VERSAO row, to leave it
    // off.
    const StructureCase cases[] = {
        {"multi-entity, entity 2", 15344, 2, true, 2, "  WHERE A.DB = 2 ", "Câmara", "20"},
        {"multi-entity, entity 1", 15344, 1, true, 1, "  WHERE A.DB = 1 ", "Prefeitura", "10"},
        {"later script", 16000, 2, true, 2, "  WHERE A.DB = 2 ", "Câmara", "20"},
        {"single-entity structure", 15343, 2, false, -1, "", nullptr, nullptr},
        {"no VERSAO row", 0, 2, false, -1, "", nullptr, nullptr},
    };
    for (const StructureCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears VERSAO so that each case sees at most its own row. A zero versao then leaves the
        // table empty, and NROSCRIPT is expected to report -1.
        fixture.execute(QStringLiteral("DELETE FROM VERSAO"));
        if (c.versao)
            setVersao(c.versao);
        auto con = conexao();
        db::TCadCli cadcli(con.get(), c.entity);
        // The connection starts closed, so this shows that the constructor opens it when given an
        // entity.
        ASSERT_TRUE(con->Connected());
        EXPECT_EQ(cadcli.EstruturaDB(), c.estrutura);
        EXPECT_EQ(cadcli.DB(), c.db);
        EXPECT_EQ(cadcli.NROSCRIPT(), c.versao ? c.versao : -1);
        // Format traced for entity 2: two spaces, the keyword, a space, the alias with ".DB = 2",
        // then a trailing space, giving "  WHERE A.DB = 2 ".
        EXPECT_EQ(cadcli.FiltraDB(QStringLiteral("A"), QStringLiteral("WHERE")), QString::fromUtf8(c.filtro));
        if (c.clnt1) {
            EXPECT_EQ(cadcli.CLNT1(), QString::fromUtf8(c.clnt1));
            EXPECT_EQ(cadcli.Empresa(), QString::fromUtf8(c.empresa));
            // With an empty alias the "alias." prefix is dropped, which gives "  AND DB = 1 " for
            // entity 1.
            EXPECT_EQ(cadcli.FiltraDB(QString(), QStringLiteral("AND")),
                      QStringLiteral("  AND DB = %1 ").arg(c.entity));
            // With an empty keyword and the alias " CC " trimmed, the result starts with a single
            // space: " CC.DB = 1 ".
            EXPECT_EQ(cadcli.FiltraDB(QStringLiteral(" CC "), QString()), QStringLiteral(" CC.DB = %1 ").arg(c.entity));
        }
    }
}

TEST_F(TCadCliTest, LoadsTheEntitysFields)
{
    setVersao(15344);
    auto con = conexao();
    db::TCadCli cadcli(con.get(), 1);
    EXPECT_EQ(cadcli.Exercicio(), QStringLiteral("2026"));
    EXPECT_EQ(cadcli.Estado(), QStringLiteral("SP"));
    EXPECT_EQ(cadcli.CIDADE(), QStringLiteral("Salto"));
    EXPECT_EQ(cadcli.ENDERECO(), QStringLiteral("Rua A"));
    EXPECT_EQ(cadcli.CICLO_PPA(), 2026);
    EXPECT_TRUE(cadcli.SEMXML());
    // The field only counts as set for an upper-case "S".
    EXPECT_FALSE(cadcli.CARREGAXML()) << "lower-case s does not count";
    EXPECT_TRUE(cadcli.GeraOrdemCreditoAutomatico());
    EXPECT_FALSE(cadcli.PCASP());
    // CADCLI has no CNPJ value in the fixture, so the read comes back empty.
    EXPECT_TRUE(cadcli.CNPJ().isEmpty());

    // The reload for entity 2 must replace every field. Fields that entity 2 leaves unset come
    // back as 0 or false and do not keep entity 1's values.
    cadcli.refreshConnection(2);
    EXPECT_EQ(cadcli.CLNT1(), QStringLiteral("Câmara"));
    EXPECT_EQ(cadcli.CIDADE(), QStringLiteral("Itu"));
    EXPECT_EQ(cadcli.CICLO_PPA(), 0);
    EXPECT_FALSE(cadcli.SEMXML());
    EXPECT_EQ(cadcli.Empresa(), QStringLiteral("20"));
}

TEST_F(TCadCliTest, NoEntityOnAClosedConnectionReadsNothing)
{
    setVersao(15344);
    auto con = conexao();
    // With entity -1 the constructor leaves the connection closed. Every getter then returns its
    // default, and Exercicio gives "0" rather than an empty string.
    db::TCadCli cadcli(con.get(), -1);
    EXPECT_FALSE(con->Connected());
    EXPECT_EQ(cadcli.Exercicio(), QStringLiteral("0"));
    EXPECT_TRUE(cadcli.CIDADE().isEmpty());
    EXPECT_TRUE(cadcli.Estado().isEmpty());
    EXPECT_EQ(cadcli.DB(), -1);
    EXPECT_TRUE(cadcli.GetCampo(QStringLiteral("CLNT1")).isEmpty());
    EXPECT_TRUE(cadcli.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("X")).isEmpty());
    EXPECT_TRUE(cadcli.TRAVA().isEmpty());
    EXPECT_FALSE(cadcli.Implantado());
    // Even GetCampo, RETORNA_PARAMETRO and Implantado did not open the connection.
    EXPECT_FALSE(con->Connected());

    // A null connection is accepted, gives the same defaults, and is returned unchanged by
    // GetConnection.
    db::TCadCli semConexao(nullptr, 3);
    EXPECT_EQ(semConexao.Exercicio(), QStringLiteral("0"));
    EXPECT_EQ(semConexao.DB(), -1);
    EXPECT_EQ(semConexao.GetConnection(), nullptr);
}

// TCadCli stores its entity in the USER_SESSION context variable _DB through the SET_CONTEXTO
// procedure. The test reads that variable on the same connection to check it.
TEST_F(TCadCliTest, PassesTheEntityAsContextValue)
{
    setVersao(15344);
    struct Case
    {
        const char *name;
        bool withProcedure;
        int entity;
        const char *expected;
    } cases[] = {
        {"entity 2", true, 2, "2"},
        {"no entity", true, -1, "-1"},
        {"database without SET_CONTEXTO", false, 2, "<null>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The drop stays in the shared fixture, so this case must stay last. Construction still
        // succeeds without the procedure, and _DB is then never set.
        if (!c.withProcedure)
            fixture.execute(QStringLiteral("DROP PROCEDURE SET_CONTEXTO"));
        auto con = conexao();
        con->Open();
        db::TCadCli cadcli(con.get(), c.entity);
        EXPECT_EQ(cadcli.GetConnection(), con.get());
        firebird::Query context(con->database(), QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', '_DB') "
                                                                "FROM RDB$DATABASE"));
        context.open();
        EXPECT_EQ(context.fieldAt(0).isNull() ? QStringLiteral("<null>") : context.fieldAt(0).asText(),
                  QString::fromUtf8(c.expected));
        // Only the case where the procedure ran with a real entity also checks that the load found
        // entity 2's row.
        if (c.withProcedure && c.entity >= 0) {
            EXPECT_EQ(cadcli.CLNT1(), QStringLiteral("Câmara"));
        }
    }
}

// Before loading, TCadCli adds the CADCLI and TABEMPRESA columns it needs. CID is recreated with
// length 30, and the re-added columns come back empty, so Estado is empty and CICLO_PPA is 0.
TEST_F(TCadCliTest, AddsTheMissingColumnsThenLoads)
{
    setVersao(15344);
    for (const char *drop : {"ALTER TABLE CADCLI DROP EST", "ALTER TABLE CADCLI DROP CID",
                             "ALTER TABLE CADCLI DROP CICLO_PPA", "ALTER TABLE TABEMPRESA DROP TIPO"})
        fixture.execute(QString::fromUtf8(drop));
    // Precondition: the drop really took effect, so the later true results come from the repair.
    ASSERT_FALSE(hasColumn("CADCLI", "EST"));

    auto con = conexao();
    db::TCadCli cadcli(con.get(), 1);
    EXPECT_TRUE(hasColumn("CADCLI", "EST"));
    EXPECT_TRUE(hasColumn("CADCLI", "CID"));
    EXPECT_TRUE(hasColumn("CADCLI", "CICLO_PPA"));
    EXPECT_TRUE(hasColumn("TABEMPRESA", "TIPO"));
    EXPECT_EQ(read(QStringLiteral("SELECT RDB$FIELD_LENGTH FROM RDB$FIELDS F JOIN RDB$RELATION_FIELDS RF "
                                  "ON RF.RDB$FIELD_SOURCE = F.RDB$FIELD_NAME "
                                  "WHERE RF.RDB$RELATION_NAME = 'CADCLI' AND RF.RDB$FIELD_NAME = 'CID'")),
              QStringLiteral("30"));
    EXPECT_EQ(cadcli.CLNT1(), QStringLiteral("Prefeitura"));
    EXPECT_TRUE(cadcli.Estado().isEmpty());
    EXPECT_EQ(cadcli.CICLO_PPA(), 0);
}

// Shows what happens when the repair cannot alter tables: the outcome depends on whether the load
// itself needs the missing column.
TEST_F(TCadCliTest, RepairThatCannotRun)
{
    setVersao(15344);
    struct Case
    {
        const char *name;
        const char *drop;
        bool loads;
    } cases[] = {
        // The user may read but not alter: the repair fails without a word and the load goes on.
        {"TABEMPRESA.TIPO missing", "ALTER TABLE TABEMPRESA DROP TIPO", true},
        // A column the load needs stays missing: the load fails with the layer's error.
        {"CADCLI.EST missing", "ALTER TABLE CADCLI DROP EST", false},
    };
    // OUTRO gets only SELECT, so any ALTER the repair tries as OUTRO is refused.
    for (const char *grant :
         {"GRANT SELECT ON CADCLI TO OUTRO", "GRANT SELECT ON VERSAO TO OUTRO", "GRANT SELECT ON TABEMPRESA TO OUTRO"})
        fixture.execute(QString::fromUtf8(grant));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops accumulate, so the second case runs with both TIPO and EST missing.
        fixture.execute(QString::fromUtf8(c.drop));
        auto con = conexao(QStringLiteral("OUTRO"));
        if (c.loads) {
            db::TCadCli cadcli(con.get(), 1);
            EXPECT_EQ(cadcli.CLNT1(), QStringLiteral("Prefeitura"));
        } else {
            EXPECT_THROW(db::TCadCli(con.get(), 1), Exception);
        }
        // Never restored for OUTRO, which shows that the repair's failure was swallowed and not
        // retried under another user.
        EXPECT_FALSE(hasColumn("TABEMPRESA", "TIPO"));
    }
    // The one that also lacks ENDERE, which the repair does not add, fails even for the owner.
    fixture.execute(QStringLiteral("ALTER TABLE CADCLI DROP ENDERE"));
    auto owner = conexao();
    EXPECT_THROW(db::TCadCli(owner.get(), 1), Exception);
    // The owner's repair restored EST before the load threw, so the repair runs ahead of the load.
    EXPECT_TRUE(hasColumn("CADCLI", "EST")) << "the repair ran before the load failed";
}

// Each case's action runs on the same TCadCli and the same database. Writes carry over, and
// clnt1Db2 is entity 2's CLNT1 expected after that action.
TEST_F(TCadCliTest, GetCampoAndSetCampo)
{
    setVersao(15344);
    auto con = conexao();
    db::TCadCli cadcli(con.get(), 2);

    struct Case
    {
        const char *name;
        std::function<void()> action;
        // clnt1Db2 is entity 2's CLNT1 after the action. It carries over from earlier cases
        // because nothing is reset between them.
        const char *refused; // the column named by the not-found text, or nullptr
        const char *clnt1Db2;
    } cases[] = {
        {"read", [&] { EXPECT_EQ(cadcli.GetCampo(QStringLiteral("CLNT1")), QStringLiteral("Câmara")); }, nullptr,
         "Câmara"},
        {"read in lower case", [&] { EXPECT_EQ(cadcli.GetCampo(QStringLiteral("cid")), QStringLiteral("Itu")); },
         nullptr, "Câmara"},
        {"missing column", [&] { cadcli.GetCampo(QStringLiteral("NAOEXISTE")); }, "NAOEXISTE", "Câmara"},
        {"hostile read", [&] { cadcli.GetCampo(QStringLiteral("CLNT1 FROM RDB$DATABASE --")); },
         "CLNT1 FROM RDB$DATABASE --", "Câmara"},
        {"quote in the value", [&] { cadcli.SetCampo(QStringLiteral("CLNT1"), QStringLiteral("Câmara d'Oeste")); },
         nullptr, "Câmara d'Oeste"},
        {"hostile column", [&] { cadcli.SetCampo(QStringLiteral("CLNT1 = 'x', MEXER"), QStringLiteral("1")); },
         "CLNT1 = 'x', MEXER", "Câmara d'Oeste"},
        {"quoted column", [&] { cadcli.SetCampo(QStringLiteral("\"CLNT1\""), QStringLiteral("x")); }, "\"CLNT1\"",
         "Câmara d'Oeste"},
        {"missing column written", [&] { cadcli.SetCampo(QStringLiteral("NAOEXISTE"), QStringLiteral("x")); },
         "NAOEXISTE", "Câmara d'Oeste"},
        {"empty value writes NULL", [&] { cadcli.SetCampo(QStringLiteral("clnt1"), QString()); }, nullptr, "<null>"},
    };
    // When refused is set, the exact input string must appear in the message. Lower-case names
    // pass, while quoted names or names with SQL in them are refused as unknown columns and never
    // run.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refused) {
            try {
                c.action();
                ADD_FAILURE() << "not refused";
            } catch (const Exception &e) {
                // An exception of another type escapes the loop and fails the test.
                EXPECT_EQ(e.message(), notFound(QString::fromUtf8(c.refused)));
            }
        } else {
            c.action();
        }
        // Entity 1's CLNT1 and entity 2's MEXER must stay the same, so a write may touch only the
        // named column of this entity's row. A quote in the value is stored literally.
        EXPECT_EQ(read(QStringLiteral("SELECT CLNT1 FROM CADCLI WHERE DB = 2")), QString::fromUtf8(c.clnt1Db2));
        EXPECT_EQ(read(QStringLiteral("SELECT CLNT1 FROM CADCLI WHERE DB = 1")), QStringLiteral("Prefeitura"));
        EXPECT_EQ(read(QStringLiteral("SELECT MEXER FROM CADCLI WHERE DB = 2")), QStringLiteral("2026"));
    }
    // After the last case wrote NULL, GetCampo returns empty, so it reflects what SetCampo wrote
    // after the load.
    EXPECT_TRUE(cadcli.GetCampo(QStringLiteral("CLNT1")).isEmpty());
}

// TRAVA and TRAVADIARIO are cached at the first read. The setters write straight to this entity's
// row but leave the cached value as it was.
TEST_F(TCadCliTest, LocksAreReadOnceAndWrittenThrough)
{
    setVersao(15344);
    auto con = conexao();
    db::TCadCli cadcli(con.get(), 1);
    EXPECT_EQ(cadcli.TRAVA(), QStringLiteral("T1"));
    EXPECT_EQ(cadcli.TRAVADIARIO(), QStringLiteral("D1"));
    cadcli.setTRAVA(QStringLiteral("N1"));
    cadcli.setTRAVADIARIO(QStringLiteral("E1"));
    EXPECT_EQ(read(QStringLiteral("SELECT TRAVA FROM CADCLI WHERE DB = 1")), QStringLiteral("N1"));
    EXPECT_EQ(read(QStringLiteral("SELECT TRAVADIARIO FROM CADCLI WHERE DB = 1")), QStringLiteral("E1"));
    EXPECT_EQ(read(QStringLiteral("SELECT TRAVA FROM CADCLI WHERE DB = 2")), QStringLiteral("T2"));
    // Remembered from the first read.
    EXPECT_EQ(cadcli.TRAVA(), QStringLiteral("T1"));
    EXPECT_EQ(cadcli.TRAVADIARIO(), QStringLiteral("D1"));

    db::TCadCli outra(con.get(), 2);
    EXPECT_EQ(outra.TRAVA(), QStringLiteral("T2"));
    // Entity 2 has no TRAVADIARIO in the fixture. Setting it to an empty string then stores NULL,
    // not an empty string.
    EXPECT_TRUE(outra.TRAVADIARIO().isEmpty());
    outra.setTRAVADIARIO(QString());
    EXPECT_EQ(read(QStringLiteral("SELECT TRAVADIARIO FROM CADCLI WHERE DB = 2")), QStringLiteral("<null>"));
}

TEST_F(TCadCliTest, DerivedReads)
{
    setVersao(15344);
    // AUTORCAM rows are split by DB and TIPOLEI. The Lei*Inicial reads pick the row for this
    // entity and type, so entity 2 has a PPA law but no LDO law.
    fixture.insert("AUTORCAM", {{"PK_AUTORCAM", 11}, {"LEI", "PPA-1"}, {"TIPOLEI", "PPA"}, {"DB", 1}});
    fixture.insert(
        "AUTORCAM",
        {{"PK_AUTORCAM", 12}, {"LEI", "LDO-1"}, {"TIPOLEI", "LDO"}, {"DB", 1}, {"DTVIG", Date::fromYmd(2026, 1, 1)}});
    fixture.insert("AUTORCAM", {{"PK_AUTORCAM", 13}, {"LEI", "LOA-1"}, {"TIPOLEI", "LOA"}, {"DB", 1}});
    fixture.insert("AUTORCAM", {{"PK_AUTORCAM", 21}, {"LEI", "PPA-2"}, {"TIPOLEI", "PPA"}, {"DB", 2}});
    auto con = conexao();
    db::TCadCli um(con.get(), 1);
    db::TCadCli dois(con.get(), 2);
    EXPECT_EQ(um.EmpresaTipo(), QStringLiteral("1"));
    EXPECT_EQ(dois.EmpresaTipo(), QStringLiteral("2"));
    EXPECT_EQ(um.LeiPPAInicial(), QStringLiteral("PPA-1"));
    EXPECT_EQ(dois.LeiPPAInicial(), QStringLiteral("PPA-2"));
    EXPECT_EQ(um.LeiLDOInicial(), QStringLiteral("LDO-1"));
    EXPECT_EQ(um.LeiLOAInicial(), QStringLiteral("LOA-1"));
    EXPECT_TRUE(dois.LeiLDOInicial().isEmpty());
    // The key comes back as text: "11" for entity 1 and "21" for entity 2.
    EXPECT_EQ(um.PKLeiPPAInicial(), QStringLiteral("11"));
    EXPECT_EQ(dois.PKLeiPPAInicial(), QStringLiteral("21"));

    const std::pair<test::FixtureValue, bool> cases[] = {
        {nullptr, true}, {"", true}, {"IMPLANTADO", true}, {"implantado", false}, {"EM ANDAMENTO", false}};
    for (const auto &[orcamento, implantado] : cases) {
        // The update goes through the fixture's own connection after construction, so Implantado
        // must read ORCAMENTO each time it is called.
        firebird::Statement update(fixture.database(), QStringLiteral("UPDATE CADCLI SET ORCAMENTO = :V WHERE DB = 1"));
        orcamento.bind(update, u"V");
        update.execute();
        EXPECT_EQ(um.Implantado(), implantado);
    }
}

// Under script 15343 no DB filter is applied, so entity 2 reads the only remaining row (DB 1), and
// the AUTORCAM row with no DB is found too.
TEST_F(TCadCliTest, SingleEntityDatabaseReadsWithoutFilter)
{
    setVersao(15343);
    fixture.execute(QStringLiteral("DELETE FROM CADCLI WHERE DB = 2"));
    fixture.insert("AUTORCAM", {{"PK_AUTORCAM", 11}, {"LEI", "PPA-1"}, {"TIPOLEI", "PPA"}});
    auto con = conexao();
    db::TCadCli cadcli(con.get(), 2);
    EXPECT_EQ(cadcli.CLNT1(), QStringLiteral("Prefeitura"));
    EXPECT_EQ(cadcli.Empresa(), QStringLiteral("10"));
    EXPECT_EQ(cadcli.EmpresaTipo(), QStringLiteral("1"));
    EXPECT_EQ(cadcli.LeiPPAInicial(), QStringLiteral("PPA-1"));
    EXPECT_EQ(cadcli.TRAVA(), QStringLiteral("T1"));
}

struct ParameterCase
{
    const char *name;
    bool keyed;          // CONFIG_QALO has PK_CONFIG_QALO
    const char *por;     // PARAMETROPOR of the parameter
    const char *empresa; // the data module's QALO_EMPRESA
    int entity;
    const char *expected;
};

// The cases expect the company value only when PARAMETROPOR is "E" and QALO_EMPRESA, trimmed,
// matches a CONFIG_QALO_EMPRESA row. Otherwise the general value for the entity's DB is used, and
// results come back trimmed: " geral " gives "geral".
TEST_F(TCadCliTest, ParameterLookup)
{
    const ParameterCase cases[] = {
        {"general value, no company", true, "E", "", 1, "geral"},
        {"per-company override", true, "E", " 10 ", 1, "da empresa 10"},
        {"other company has none", true, "E", "30", 1, "geral"},
        {"not marked per company", true, "", "10", 1, "geral"},
        {"entity filter", true, "E", "", 2, "geral 2"},
        {"override of entity 2", true, "E", "20", 2, "da empresa 20"},
        {"old table without key", false, "E", "10", 1, "geral"},
    };
    for (const ParameterCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A separate database per case, because the unkeyed case drops and recreates the parameter
        // tables.
        test::FixtureDatabase db;
        db.insert("VERSAO", {{"NROSCRIPT", 15344}});
        db.insert("CADCLI", {{"DB", 1}, {"EMPRESA", 10}});
        db.insert("CADCLI", {{"DB", 2}, {"EMPRESA", 20}});
        if (c.keyed) {
            db.insert("CONFIG_QALO", {{"PK_CONFIG_QALO", 1},
                                      {"MODULO", "CONTAS"},
                                      {"PARAMETRO", "P"},
                                      {"VALOR", " geral "},
                                      {"PARAMETROPOR", c.por},
                                      {"DB", 1}});
            db.insert("CONFIG_QALO", {{"PK_CONFIG_QALO", 2},
                                      {"MODULO", "CONTAS"},
                                      {"PARAMETRO", "P"},
                                      {"VALOR", "geral 2"},
                                      {"PARAMETROPOR", c.por},
                                      {"DB", 2}});
            db.insert("CONFIG_QALO_EMPRESA", {{"PK_CONFIG_QALO_EMPRESA", 1},
                                              {"FK_CONFIG_QALO", 1},
                                              {"EMPRESA", 10},
                                              {"VALOR", "da empresa 10 "},
                                              {"DB", 1}});
            db.insert("CONFIG_QALO_EMPRESA", {{"PK_CONFIG_QALO_EMPRESA", 2},
                                              {"FK_CONFIG_QALO", 2},
                                              {"EMPRESA", 20},
                                              {"VALOR", "da empresa 20"},
                                              {"DB", 2}});
        } else {
            // The company table is dropped first because it refers to CONFIG_QALO. The recreated
            // table has no key column, and the lookup must then fall back to the general value.
            db.execute(QStringLiteral("DROP TABLE CONFIG_QALO_EMPRESA"));
            db.execute(QStringLiteral("DROP TABLE CONFIG_QALO"));
            db.execute(QStringLiteral("CREATE TABLE CONFIG_QALO (MODULO VARCHAR(30), PARAMETRO VARCHAR(60), "
                                      "VALOR VARCHAR(500), DB INTEGER)"));
            db.insert("CONFIG_QALO", {{"MODULO", "CONTAS"}, {"PARAMETRO", "P"}, {"VALOR", "geral"}, {"DB", 1}});
        }
        db::TConexao con(QStringLiteral("Conexao"),
                         db::ConnectionParameterList{{QStringLiteral("DataBase"), db.path()},
                                                     {QStringLiteral("User_Name"), QStringLiteral("QALOADM8")},
                                                     {QStringLiteral("CharacterSet"), QStringLiteral("WIN1252")}});
        // Passed by address. It is declared before cadcli, so it lives at least as long as cadcli
        // does.
        const QString qaloEmpresa = QString::fromUtf8(c.empresa);
        db::TCadCli cadcli(&con, c.entity);
        cadcli.setQaloEmpresa(&qaloEmpresa);
        EXPECT_EQ(cadcli.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("P")),
                  QString::fromUtf8(c.expected));
        // Lookups match the parameter name by case ("p" finds nothing), and an unknown module also
        // gives an empty string.
        EXPECT_TRUE(cadcli.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("p")).isEmpty());
        EXPECT_TRUE(cadcli.RETORNA_PARAMETRO(QStringLiteral("OUTRO"), QStringLiteral("P")).isEmpty());
    }
}

// The parameter rows are loaded once and reused until FECHA_CDS_PARAMETRO releases them. A later
// lookup then reloads and sees the new value.
TEST_F(TCadCliTest, ParameterTablesStayLoadedUntilReleased)
{
    setVersao(15344);
    fixture.insert("CONFIG_QALO",
                   {{"PK_CONFIG_QALO", 1}, {"MODULO", "CONTAS"}, {"PARAMETRO", "P"}, {"VALOR", "A"}, {"DB", 1}});
    auto con = conexao();
    db::TCadCli cadcli(con.get(), 1);
    EXPECT_EQ(cadcli.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("P")), QStringLiteral("A"));
    fixture.execute(QStringLiteral("UPDATE CONFIG_QALO SET VALOR = 'B'"));
    EXPECT_EQ(cadcli.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("P")), QStringLiteral("A"));
    cadcli.FECHA_CDS_PARAMETRO();
    EXPECT_EQ(cadcli.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("P")), QStringLiteral("B"));

    const QString notANumber = QStringLiteral("1A");
    cadcli.setQaloEmpresa(&notANumber);
    // A company that is not a number raises EConvertError on lookup, even though this parameter
    // has no PARAMETROPOR and would never use a company value.
    EXPECT_THROW(cadcli.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("P")), EConvertError);
}

} // namespace
