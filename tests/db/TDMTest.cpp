/*
 * Tests how a TDM built over a throw-away installation connects only on first use, finds the
 * yearly and table-definition databases from the settings file, and reacts to missing databases,
 * refused servers and the connection's tag. Each test writes an ini file into the fixture's
 * temporary folder and may create a database before it calls create(). create() sends the TDM's
 * message boxes to a recording host and counts its end requests, so the assertions can read the
 * connection parameters, the recorded boxes and the end count. SetUp clears the remembered
 * settings profile before each test, so no test sees paths resolved for an earlier test's folder.
 */
#include "db/TDM.h"
#include "QStringPrinter.h"
#include "RecordingCommandHost.h"
#include "TestInstallation.h"
#include "core/Exceptions.h"
#include "db/firebird/Query.h"
#include "db/firebird/Statement.h"
#include "db/firebird/Transaction.h"

#include <gtest/gtest.h>

using namespace vediv;
using connections_test::TestInstallation;
using Item = db::ConnectionParameterList::Item;

namespace {

// gtest builds a new fixture for every test, so each test gets its own temporary installation, an
// empty recording host and an end count of zero.
class TDMTest : public ::testing::Test
{
protected:
    // The reset is static, so the profile memory it clears is shared across instances; clearing it
    // before each test makes each test resolve paths from its own installation.
    void SetUp() override { db::SettingsPaths::resetProfileMemory(); }

    // Paths come from the installation's bin/ environment, boxes go to host, and endApplication
    // only bumps endRequests instead of ending the process. Each call gives an independent TDM, so
    // a test can drop one and make another that connects afresh.
    std::unique_ptr<db::TDM> create()
    {
        return std::make_unique<db::TDM>(db::ConnectionServices{
            .paths = installation.paths(), .host = &host, .endApplication = [this] { ++endRequests; }});
    }

    // Works without an earlier Open, because the first use of the database connects it. Outside a
    // Transaction the row commits by itself; inside one it joins that transaction. The key must
    // not repeat within a test, or the unique key on CONFIG_QALO refuses the row.
    void insertParameter(db::TDM &dm, int key, const QString &modulo, const QString &parametro, const QString &valor)
    {
        firebird::Statement insert(dm.Conexao.database(),
                                   QStringLiteral("INSERT INTO CONFIG_QALO (PK_CONFIG_QALO, MODULO, PARAMETRO, VALOR) "
                                                  "VALUES (:PK, :MODULO, :PARAMETRO, :VALOR)"));
        insert.setInt(u"PK", key);
        insert.setText(u"MODULO", modulo);
        insert.setText(u"PARAMETRO", parametro);
        insert.setText(u"VALOR", valor);
        insert.execute();
    }

    // Removed with the fixture, so nothing written here outlives the test.
    TestInstallation installation;
    // Keeps every box shown, in order, with its text, caption and icon.
    vediv::testing::RecordingCommandHost host;
    // A test that expects the program to end checks that this is exactly 1, so a second request
    // would show up.
    int endRequests = 0;
};

// No yearly database is created here, so any attach would have failed and shown a box; the empty
// host proves that nothing tried to connect.
TEST_F(TDMTest, NothingConnectsUntilItIsUsed)
{
    installation.writeLocalIni(QStringLiteral("2026"));
    auto dm = create();
    EXPECT_FALSE(dm->Conexao.Connected());
    EXPECT_FALSE(dm->ConexaoPCASP.Connected());
    EXPECT_TRUE(dm->mExercicio.isEmpty());
    EXPECT_TRUE(dm->QALO_EMPRESA.isEmpty());
    // GET_MODULO is static, so it answers without an instance or a connection.
    EXPECT_EQ(db::TDM::GET_MODULO(), QStringLiteral("CONTAS"));
    EXPECT_TRUE(dm->GET_USUARIO().isEmpty());
    dm->CaptionForm(QStringLiteral("TFrmPrincipalSP"));
    EXPECT_TRUE(host.messages.empty());
}

// The first RETORNA_PARAMETRO call is what connects Conexao: it reads year 2026 from the ini,
// computes the yearly path and fills the parameter list, while ConexaoPCASP stays closed.
TEST_F(TDMTest, ConexaoOpensTheYearsDatabaseOnFirstUse)
{
    installation.writeLocalIni(QStringLiteral("2026"));
    installation.createYearly(QStringLiteral("2026"));
    auto dm = create();

    // The fresh schema has no row for NADA, so the answer is empty text rather than an error.
    EXPECT_TRUE(dm->RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("NADA")).isEmpty());

    ASSERT_TRUE(dm->Conexao.Connected());
    EXPECT_EQ(dm->mExercicio, QStringLiteral("2026"));
    // Both server and file folders resolve to the data folder plus TCE_SP/, and the connect
    // creates that folder on disk.
    const QString tceSp = installation.dataFolder() + QStringLiteral("TCE_SP/");
    EXPECT_EQ(dm->VarLocalServidor, tceSp);
    EXPECT_EQ(dm->VarLocalArquivos, tceSp);
    EXPECT_TRUE(QFileInfo(tceSp).isDir());
    // The items are compared as an ordered list, so both the order and the values count;
    // ErrorResourceFile is a null QString.
    const QList<Item> expected{
        {QStringLiteral("DriverName"), QStringLiteral("Firebird")},
        {QStringLiteral("DataBase"), installation.yearlyPath(QStringLiteral("2026"))},
        {QStringLiteral("RoleName"), QStringLiteral("RoleName")},
        {QStringLiteral("User_Name"), QStringLiteral("QALOADM8")},
        {QStringLiteral("Password"), QStringLiteral("hvbn")},
        {QStringLiteral("ServerCharSet"), QStringLiteral("WIN1252")},
        {QStringLiteral("SQLDialect"), QStringLiteral("3")},
        {QStringLiteral("ErrorResourceFile"), QString()},
        {QStringLiteral("LocaleCode"), QStringLiteral("0000")},
        {QStringLiteral("BlobSize"), QStringLiteral("-1")},
        {QStringLiteral("CommitRetain"), QStringLiteral("False")},
        {QStringLiteral("WaitOnLocks"), QStringLiteral("True")},
        {QStringLiteral("IsolationLevel"), QStringLiteral("ReadCommitted")},
        {QStringLiteral("Trim Char"), QStringLiteral("True")},
        {QStringLiteral("DriverID"), QStringLiteral("FB")},
        {QStringLiteral("CharacterSet"), QStringLiteral("WIN1252")},
    };
    EXPECT_EQ(dm->Conexao.Params().items(), expected);
    // The "Trim Char" item reaches the database's own parameters as trimChar, so CHAR values lose
    // their padding on this connection.
    EXPECT_TRUE(dm->Conexao.database().params().trimChar);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(dm->ConexaoPCASP.Connected());
}

// Values are trimmed of blanks and tabs, module names match with their case, and quotes in either
// argument are matched as ordinary characters.
TEST_F(TDMTest, RetornaParametroReadsTheTrimmedValueAndTakesQuotesAsText)
{
    installation.writeLocalIni(QStringLiteral("2026"));
    installation.createYearly(QStringLiteral("2026"));
    auto dm = create();
    // The stored value "  Caixa d'Água \t" comes back as "Caixa d'Água", as the first case
    // expects.
    insertParameter(*dm, 1, QStringLiteral("CONTAS"), QStringLiteral("D'ÁGUA"), QStringLiteral("  Caixa d'Água \t"));
    insertParameter(*dm, 2, QStringLiteral("CONTAS"), QStringLiteral("X"), QStringLiteral("outro"));
    insertParameter(*dm, 3, QStringLiteral("FOLHA"), QStringLiteral("X"), QStringLiteral("folha"));

    struct Case
    {
        QString modulo;
        QString parametro;
        QString expected;
    };
    // "contas" finds nothing because CONTAS is stored in upper case; the last two cases hold SQL
    // text in quotes and must match no row and raise nothing.
    const Case cases[] = {
        {QStringLiteral("CONTAS"), QStringLiteral("D'ÁGUA"), QStringLiteral("Caixa d'Água")},
        {QStringLiteral("CONTAS"), QStringLiteral("X"), QStringLiteral("outro")},
        {QStringLiteral("FOLHA"), QStringLiteral("X"), QStringLiteral("folha")},
        {QStringLiteral("contas"), QStringLiteral("X"), QString()},
        {QStringLiteral("CONTAS"), QStringLiteral("X' OR '1'='1"), QString()},
        {QStringLiteral("CONTAS' OR A.modulo <> '"), QStringLiteral("X"), QString()},
    };
    for (const Case &c : cases) {
        // Labels a failing expectation with the case's module and parameter.
        SCOPED_TRACE(c.modulo.toStdString() + " / " + c.parametro.toStdString());
        EXPECT_EQ(dm->RETORNA_PARAMETRO(c.modulo, c.parametro), c.expected);
        // After each call the helper query is closed again.
        EXPECT_FALSE(dm->SQLConfig_QALO.isOpen());
    }
}

// The query error is not swallowed into an empty answer, and the query is closed on the way out.
TEST_F(TDMTest, RetornaParametroLetsQueryErrorsThroughAndClosesItsQuery)
{
    installation.writeLocalIni(QStringLiteral("2026"));
    installation.createYearly(QStringLiteral("2026"));
    auto dm = create();
    // CONFIG_QALO_EMPRESA goes first because its FK_CONFIG_QALO column refers to CONFIG_QALO.
    // These statements are also what connects Conexao.
    firebird::Statement(dm->Conexao.database(), QStringLiteral("DROP TABLE CONFIG_QALO_EMPRESA")).execute();
    firebird::Statement(dm->Conexao.database(), QStringLiteral("DROP TABLE CONFIG_QALO")).execute();
    // The table is missing: a structure failure, which the error handler shows with the table's name.
    EXPECT_THROW(dm->RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("X")), EStructureError);
    EXPECT_FALSE(dm->SQLConfig_QALO.isOpen());
}

// With tag 1 and no file for 2031, the TDM shows one error box naming the file, asks once for the
// program to end, resets the tag to 0 and leaves DataBase empty.
TEST_F(TDMTest, AMissingYearShowsTheBoxResetsTheTagAndAsksTheProgramToEnd)
{
    installation.writeLocalIni(QStringLiteral("2031"));
    auto dm = create();
    dm->Conexao.setTag(1);

    // Only a throw is required; its type is not part of the contract tested here.
    EXPECT_ANY_THROW(dm->Conexao.Open());

    EXPECT_FALSE(dm->Conexao.Connected());
    EXPECT_EQ(dm->Conexao.Tag(), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              QStringLiteral("Base de Dados do sistema não encontrada QALO2031.FDB!!! O Sistema será finalizado."));
    EXPECT_EQ(host.messages[0].caption, QStringLiteral("Erro na Base de Dados"));
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(endRequests, 1);
    EXPECT_TRUE(dm->Conexao.Params().value(u"DataBase").isEmpty());
}

// No server listens where the settings point. At a first use (tag 0) that ends the program, as a
// missing database does; at the error handler's reconnection after a lost connection (tag 1) the
// server is on its way back: the failure is raised with its cause, nothing ends, and the next use
// connects again.
TEST_F(TDMTest, AServerDownEndsTheProgramExceptAtTheHandlersReconnection)
{
    // Port 1 on the loopback address, written into the ini at each case, is expected to refuse the
    // connection.
    const QString refused = QStringLiteral("O servidor de banco de dados recusou a conexão: 127.0.0.1/1. Verifique "
                                           "se o Firebird está no ar nesse servidor.");
    struct Case
    {
        int tag;
        std::vector<QString> boxes;
        int endRequests;
        QString raised; // empty: the connect went on and failed on its own
    };
    // Tag 0 shows the refusal plus a line saying the system will end and asks once for an end,
    // with no raised message; tag 1 shows nothing, ends nothing, and raises the refusal text.
    const Case cases[] = {
        {0, {refused + QStringLiteral("\rO Sistema será finalizado.")}, 1, QString()},
        {1, {}, 0, refused},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        // The fixture is shared by both cases, so the host and the end count are cleared before
        // each one.
        host.messages.clear();
        endRequests = 0;
        installation.writeServerIni(QStringLiteral("2026"), QStringLiteral("127.0.0.1/1"));
        auto dm = create();
        dm->Conexao.setTag(c.tag);

        QString raised;
        // An EFDException leaves raised empty, which matches the case where the connect failed on
        // its own; any other Exception keeps its message for comparison.
        try {
            dm->Conexao.Open();
            ADD_FAILURE() << "connected to a server that is down";
        } catch (const EFDException &) {
        } catch (const Exception &e) {
            raised = e.message();
        }

        EXPECT_EQ(raised, c.raised);
        EXPECT_FALSE(dm->Conexao.Connected());
        // In both cases the tag ends at 0, so a later use is a first use again.
        EXPECT_EQ(dm->Conexao.Tag(), 0);
        std::vector<QString> boxes;
        for (const auto &message : host.messages)
            boxes.push_back(message.text);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(endRequests, c.endRequests);
    }
}

// Unlike tags 0 and 1, tag 33 keeps its value, shows no box and leaves the computed yearly path in
// DataBase, so the engine's own error reaches the caller.
TEST_F(TDMTest, TagThirtyThreeGoesAheadWithoutABox)
{
    installation.writeLocalIni(QStringLiteral("2031"));
    auto dm = create();
    dm->Conexao.setTag(33);

    // No box, no end request: the connect goes on with the computed path and its own error.
    EXPECT_THROW(dm->Conexao.Open(), EFDException);

    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(endRequests, 0);
    EXPECT_EQ(dm->Conexao.Tag(), 33);
    EXPECT_EQ(dm->Conexao.Params().value(u"DataBase"), installation.yearlyPath(QStringLiteral("2031")));

    // Once the database is there the same tag simply connects.
    installation.createYearly(QStringLiteral("2031"));
    dm->Conexao.Open();
    EXPECT_TRUE(dm->Conexao.Connected());
}

// The ini gives no Servidor or Diretorio_Servidor, so the server folder falls back to the
// Windows-style default seen below.
TEST_F(TDMTest, TheDefaultInstallationFolderIsNotCreatedOutsideWindows)
{
    installation.writeIni(QStringLiteral("[QALO]\r\nano=2026\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1\r\n")
                              .arg(installation.dataFolder()));
    installation.createYearly(QStringLiteral("2026"));
    auto dm = create();
    const QString cwd = QDir::currentPath();
    // The working folder is set to the installation root so that a folder made from that relative
    // default would land where the listing below can see it.
    QDir::setCurrent(installation.root());
    dm->Conexao.Open();
    // Restored right after Open so that later tests run in the original folder.
    QDir::setCurrent(cwd);
    EXPECT_TRUE(dm->Conexao.Connected());
    EXPECT_EQ(dm->VarLocalServidor, QStringLiteral("C:\\QALO_8\\TCE_SP/"));
    QStringList entries = QDir(installation.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    entries.sort();
    // Only QALO_8 and bin exist, so on this system the default folder was not created; joining the
    // names with '|' prints the whole listing on failure.
    EXPECT_EQ(entries.join(QLatin1Char('|')).toStdString(), "QALO_8|bin");
}

// Opening CdsPCasp connects ConexaoPCASP alone, still reads the year from the ini, and uses "Trim
// Char" False, unlike Conexao.
TEST_F(TDMTest, ConexaoPCASPOpensTheTableDefinitionDatabase)
{
    installation.writeLocalIni(QStringLiteral("2026"));
    installation.createPcasp();
    auto dm = create();
    // RDB$DATABASE always has exactly one row, so N must be 1.
    dm->CdsPCasp.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM RDB$DATABASE"));
    dm->CdsPCasp.open();
    EXPECT_EQ(dm->CdsPCasp.field(u"N").asInt(), 1);
    EXPECT_TRUE(dm->ConexaoPCASP.Connected());
    EXPECT_FALSE(dm->Conexao.Connected());
    EXPECT_EQ(dm->mExercicio, QStringLiteral("2026"));
    EXPECT_EQ(dm->ConexaoPCASP.Params().value(u"DataBase"), installation.pcaspPath());
    EXPECT_EQ(dm->ConexaoPCASP.Params().value(u"Trim Char"), QStringLiteral("False"));
    EXPECT_TRUE(host.messages.empty());
}

// Tag 33 skips the box for the yearly database, but for the table-definition database the box and
// the end request still come.
TEST_F(TDMTest, AMissingTableDefinitionDatabaseEndsTheProgramWhateverTheTag)
{
    installation.writeLocalIni(QStringLiteral("2026"));
    auto dm = create();
    dm->ConexaoPCASP.setTag(33);
    EXPECT_ANY_THROW(dm->ConexaoPCASP.Open());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              QStringLiteral("Base de Dados do sistema não encontrada TCE_PCASP.FDB!!! O Sistema será finalizado."));
    EXPECT_EQ(endRequests, 1);
}

// Close commits the transaction that was open, and the next parameter read reconnects and sees the
// committed row.
TEST_F(TDMTest, ClosingCommitsTheOpenTransactionAndTheNextUseReconnects)
{
    installation.writeLocalIni(QStringLiteral("2026"));
    installation.createYearly(QStringLiteral("2026"));
    auto dm = create();
    dm->Conexao.Open();
    {
        // The transaction is ended by Close, so by the end of this scope it is already inactive.
        firebird::Transaction transaction(dm->Conexao.database());
        insertParameter(*dm, 7, QStringLiteral("CONTAS"), QStringLiteral("FECHAR"), QStringLiteral("gravado"));
        EXPECT_TRUE(dm->Conexao.InTransaction());
        dm->Conexao.Close();
        EXPECT_FALSE(transaction.isActive());
    }
    EXPECT_FALSE(dm->Conexao.Connected());
    EXPECT_EQ(dm->RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("FECHAR")), QStringLiteral("gravado"));
    EXPECT_TRUE(dm->Conexao.Connected());
}

// A connection destroyed while an error unwinds its owner saves nothing of the work left open: the
// transaction is rolled back, and says so if anyone still holds it.
TEST_F(TDMTest, AConnectionDestroyedWhileAnErrorUnwindsSavesNothing)
{
    installation.writeLocalIni(QStringLiteral("2026"));
    installation.createYearly(QStringLiteral("2026"));
    // Declared outside the try so that it outlives the TDM, which is destroyed while the error
    // unwinds.
    std::unique_ptr<firebird::Transaction> transaction;
    try {
        auto dm = create();
        dm->Conexao.Open();
        transaction = std::make_unique<firebird::Transaction>(dm->Conexao.database());
        insertParameter(*dm, 7, QStringLiteral("CONTAS"), QStringLiteral("METADE"), QStringLiteral("pela metade"));
        throw std::runtime_error("falha no meio do trabalho");
    } catch (const std::runtime_error &) {
    }
    // Destroying the TDM ended the transaction, although the test still holds it.
    EXPECT_FALSE(transaction->isActive());
    // A late commit must fail with a message saying nothing it did was saved, rather than quietly
    // do nothing.
    try {
        transaction->commit();
        ADD_FAILURE() << "a transaction the connection let go of must not commit";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("nada do que ela fez foi gravado")));
    }

    // A new TDM connects again and finds no METADE row, so the insert was rolled back.
    auto dm = create();
    EXPECT_TRUE(dm->RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("METADE")).isEmpty());
}

TEST_F(TDMTest, TheShownParameterListHidesTheSecrets)
{
    installation.writeLocalIni(QStringLiteral("2026"));
    installation.createYearly(QStringLiteral("2026"));
    auto dm = create();
    dm->Conexao.Open();
    // The values to hide are taken from the services' own credentials, not typed again here.
    const db::DatabaseCredentials &credentials = dm->services().credentials;
    // Items are written one per CRLF line in their list order; the user name and password values
    // are left out and the Password line shows only asterisks.
    const QString shown = dm->Conexao.Params().maskedText({credentials.userName, credentials.password});
    EXPECT_FALSE(shown.contains(QStringLiteral("hvbn")));
    EXPECT_FALSE(shown.contains(QStringLiteral("QALOADM8")));
    EXPECT_TRUE(shown.contains(QStringLiteral("\r\nPassword=***********\r\n")));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("DriverName=Firebird\r\nDataBase=")
                                 + installation.yearlyPath(QStringLiteral("2026"))));
}

// CadCli exists as soon as the TDM does and points at Conexao, with empty city and state and "0"
// as its exercise before any connect.
TEST_F(TDMTest, CadCliIsMadeWithNoEntityBeforeConexaoOpens)
{
    installation.writeLocalIni(QStringLiteral("2026"));
    installation.createYearly(QStringLiteral("2026"));
    auto dm = create();
    ASSERT_NE(dm->CadCli, nullptr);
    EXPECT_FALSE(dm->Conexao.Connected());
    EXPECT_EQ(dm->CadCli->GetConnection(), &dm->Conexao);
    EXPECT_TRUE(dm->CadCli->CIDADE().isEmpty());
    EXPECT_TRUE(dm->CadCli->Estado().isEmpty());
    EXPECT_EQ(dm->CadCli->Exercicio(), QStringLiteral("0"));
    EXPECT_EQ(dm->CadCli->DB(), -1);

    // Once Conexao is open, the record's lookup follows the data module's company code.
    dm->Conexao.Open();
    insertParameter(*dm, 1, QStringLiteral("CONTAS"), QStringLiteral("P"), QStringLiteral("geral"));
    // Marks every CONFIG_QALO row with PARAMETROPOR 'E'; with the CONFIG_QALO_EMPRESA row below,
    // company 7 then has its own value for P.
    firebird::Statement marca(dm->Conexao.database(), QStringLiteral("UPDATE CONFIG_QALO SET PARAMETROPOR = 'E'"));
    marca.execute();
    firebird::Statement propria(dm->Conexao.database(),
                                QStringLiteral("INSERT INTO CONFIG_QALO_EMPRESA (PK_CONFIG_QALO_EMPRESA, "
                                               "FK_CONFIG_QALO, EMPRESA, VALOR) VALUES (1, 1, 7, 'propria')"));
    propria.execute();
    // With QALO_EMPRESA still empty the general value comes back.
    EXPECT_EQ(dm->CadCli->RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("P")), QStringLiteral("geral"));
    dm->QALO_EMPRESA = QStringLiteral("7");
    // The company code is read at each call, so changing it after CadCli was made changes the
    // answer to the company's own value.
    EXPECT_EQ(dm->CadCli->RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("P")), QStringLiteral("propria"));
    EXPECT_TRUE(host.messages.empty());
}

} // namespace
