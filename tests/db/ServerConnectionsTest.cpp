// The connections in server mode ("Servidor" set in Qalo.ini), against the private Firebird server
// that CTest starts for the tests labelled "server".
#include "CliProcess.h"
#include "ConnectionTestSupport.h"
#include "RecordingCommandHost.h"
#include "TestInstallation.h"
#include "TestServer.h"
#include "core/Exceptions.h"
#include "db/ConnectionFailure.h"
#include "db/MainWindowConnection.h"
#include "db/TDM.h"
#include "db/TestaConexao.h"
#include "db/firebird/Query.h"

#include <gtest/gtest.h>

using namespace vediv;
using connections_test::TestInstallation;

namespace {

// Each test needs the database server started outside the test; SetUp stops the test before its
// body when none is found.
class ServerConnectionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The profile folder is remembered for the whole process, so clearing it keeps a choice
        // from an earlier test out of this one.
        db::SettingsPaths::resetProfileMemory();
        QString reason;
        const std::optional<test::TestServer> found =
            test::TestServer::find(QStringLiteral(VEDIV_FB_SERVER_STATE), &reason);
        ASSERT_TRUE(found.has_value()) << reason.toStdString();
        server = *found;
        // Writes a settings file in server mode for year 2026 pointing at the found host and port.
        installation.writeServerIni(QStringLiteral("2026"), server.hostAndPort);
    }

    // Creates the 2026 yearly database through the server; the "host:port:" prefix makes the path
    // remote.
    void createYearly()
    {
        firebird::ConnectionParams params;
        params.userName = server.user;
        params.password = server.password;
        installation.createYearly(QStringLiteral("2026"), params, server.hostAndPort + QLatin1Char(':'));
    }

    db::DatabaseCredentials credentials() const { return {server.user, server.password}; }
    // The database text the connections must end up with: host and port, a colon, then the yearly
    // file's path.
    QString remotePath() const
    {
        return server.hostAndPort + QLatin1Char(':') + installation.yearlyPath(QStringLiteral("2026"));
    }

    test::TestServer server;
    TestInstallation installation;
    vediv::testing::RecordingCommandHost host;
    // Counts calls to the endApplication callback; the tests expect none.
    int endRequests = 0;
};

TEST_F(ServerConnectionsTest, TestaConexaoAttachesThroughTheServer)
{
    // TestaConexao is true only for a database that exists on the server with accepted
    // credentials; 2025 was never created.
    createYearly();
    EXPECT_TRUE(
        db::TestaConexao(QStringLiteral("QALO2026.FDB"), QStringLiteral("D"), installation.paths(), credentials()));
    EXPECT_FALSE(
        db::TestaConexao(QStringLiteral("QALO2025.FDB"), QStringLiteral("D"), installation.paths(), credentials()));
    // The server refuses a user it does not know: the test fails, it does not raise.
    EXPECT_FALSE(db::TestaConexao(QStringLiteral("QALO2026.FDB"), QStringLiteral("D"), installation.paths(),
                                  {server.user, server.password + QStringLiteral("x")}));
}

TEST_F(ServerConnectionsTest, NoServerListeningIsFalse)
{
    createYearly();
    // Port 1, where nothing listens, makes TestaConexao return false rather than raise.
    installation.writeServerIni(QStringLiteral("2026"), QStringLiteral("127.0.0.1/1"));
    EXPECT_FALSE(
        db::TestaConexao(QStringLiteral("QALO2026.FDB"), QStringLiteral("D"), installation.paths(), credentials()));
}

TEST_F(ServerConnectionsTest, TheWindowsAndTheDataModulesConnectionsUseTheHostPrefix)
{
    createYearly();
    auto conexao = db::MainWindowConnection::create(
        {.paths = installation.paths(), .credentials = credentials(), .host = &host, .endApplication = [this] {
             ++endRequests;
         }});
    conexao->Open();
    // The connection's DataBase parameter carries the host prefix, not a local path.
    EXPECT_EQ(conexao->Params().value(u"DataBase"), remotePath());

    // Reads the monitoring tables to prove the attachment came over TCP with the configured user,
    // which the server reports in upper case.
    firebird::Query q(conexao->database(),
                      QStringLiteral("SELECT MON$REMOTE_PROTOCOL AS PROTOCOL, CURRENT_USER AS U "
                                     "FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    q.open();
    EXPECT_EQ(q.field(u"PROTOCOL").asText().trimmed(), QStringLiteral("TCPv4"));
    EXPECT_EQ(q.field(u"U").asText().trimmed(), server.user.toUpper());

    db::TDM dm({.paths = installation.paths(), .credentials = credentials(), .host = &host, .endApplication = [this] {
                    ++endRequests;
                }});
    // Reading a parameter through the data module opens its own connection; on the fresh database
    // it comes back empty.
    EXPECT_TRUE(dm.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("X")).isEmpty());
    EXPECT_EQ(dm.Conexao.Params().value(u"DataBase"), remotePath());
    // No message reached the host and no end of the application was asked for.
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(endRequests, 0);
}

TEST_F(ServerConnectionsTest, ADroppedAttachmentIsConnectedAgainAtTheNextOpen)
{
    createYearly();
    db::TDM dm({.paths = installation.paths(), .credentials = credentials(), .host = &host, .endApplication = [this] {
                    ++endRequests;
                }});
    dm.Conexao.Open();
    const qint64 first = connections_test::attachmentId(dm.Conexao.database());

    // A second attachment with the same parameters ends the first one on the server.
    firebird::Database killer(dm.Conexao.database().params());
    killer.attach();
    connections_test::killAttachment(killer, first);

    // The dropped attachment raises EFDException on its next use.
    EXPECT_THROW(connections_test::attachmentId(dm.Conexao.database()), EFDException);
    // What the error handler does after a connection failure: tag 1, close, open.
    dm.Conexao.setTag(1);
    dm.Conexao.Close();
    dm.Conexao.Open();
    // Reopening after the tag and close gives a new attachment id.
    EXPECT_NE(connections_test::attachmentId(dm.Conexao.database()), first);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ServerConnectionsTest, TheDataModulesQueriesConnectAgainByThemselvesAfterALostConnection)
{
    createYearly();
    db::TDM dm({.paths = installation.paths(), .credentials = credentials(), .host = &host, .endApplication = [this] {
                    ++endRequests;
                }});
    dm.Conexao.Open();
    const qint64 first = connections_test::attachmentId(dm.Conexao.database());
    firebird::Database killer(dm.Conexao.database().params());
    killer.attach();
    connections_test::killAttachment(killer, first);

    dm.qrAux.setSql(QStringLiteral("SELECT CURRENT_CONNECTION AS ID FROM RDB$DATABASE"));
    // Without any tag, close or open by the caller, opening qrAux connects again by itself and
    // raises nothing.
    ASSERT_NO_THROW(dm.qrAux.open());
    EXPECT_NE(dm.qrAux.field(u"ID").asInt64(), first);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(endRequests, 0);
}

TEST_F(ServerConnectionsTest, TheBatchToolTestsTheYearsDatabaseOnTheServer)
{
    createYearly();
    // Runs the batch tool's conexao command with this settings file from the installation root; on
    // success it prints the remote path and a newline and exits 0.
    auto r = vediv::testing::runCli({QStringLiteral("--ini"), installation.settingsFile(), QStringLiteral("conexao")},
                                    installation.root());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, (remotePath() + QLatin1Char('\n')).toUtf8());
    // Nothing on the screen ever shows the password.
    EXPECT_FALSE(r.out.contains(server.password.toUtf8()));
    EXPECT_FALSE(r.err.contains(server.password.toUtf8()));

    // Year 2027 has no database: exit code 1, nothing on standard output, and the not-found text
    // on standard error.
    installation.writeServerIni(QStringLiteral("2027"), server.hostAndPort);
    r = vediv::testing::runCli({QStringLiteral("--ini"), installation.settingsFile(), QStringLiteral("conexao")},
                               installation.root());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(
        QString::fromUtf8(r.err).startsWith(QStringLiteral("Base de Dados do sistema não encontrada QALO2027.FDB!!!")));
}

} // namespace

namespace {

// The causes a server gives, told apart from a missing database.
TEST_F(ServerConnectionsTest, TheServersRefusalsSayTheirCause)
{
    // diagnose tells a refused login (wrong password) apart from a missing database.
    createYearly();
    const db::ConnectionFailure refused =
        db::ConnectionFailure::diagnose(QStringLiteral("QALO2026.FDB"), QStringLiteral("D"), installation.paths(),
                                        {server.user, server.password + QStringLiteral("x")});
    EXPECT_EQ(refused.kind, db::ConnectionFailure::Kind::LoginRefused) << refused.message.toStdString();
    EXPECT_TRUE(
        refused.message.startsWith(QStringLiteral("Usuário ou senha do banco de dados recusados pelo servidor.")))
        << refused.message.toStdString();

    const db::ConnectionFailure missing = db::ConnectionFailure::diagnose(
        QStringLiteral("QALO2025.FDB"), QStringLiteral("D"), installation.paths(), credentials());
    EXPECT_EQ(missing.kind, db::ConnectionFailure::Kind::NotFound) << missing.message.toStdString();
    // The NotFound message is the whole text, including the closing notice.
    EXPECT_EQ(missing.message,
              QStringLiteral("Base de Dados do sistema não encontrada QALO2025.FDB!!! O Sistema será finalizado."));
}

} // namespace
