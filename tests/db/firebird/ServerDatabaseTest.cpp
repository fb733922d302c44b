// The layer in server mode, against the private Firebird server that CTest starts for these tests.
#include "FixtureDatabase.h"
#include "SilentRelay.h"
#include "TestServer.h"
#include "TypeSamples.h"
#include "core/Exceptions.h"
#include "db/firebird/Database.h"
#include "db/firebird/Query.h"
#include "db/firebird/Statement.h"
#include "db/firebird/Transaction.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <future>

#include <gtest/gtest.h>

using namespace vediv;
using firebird::ConnectionParams;
using firebird::Database;
using firebird::Query;
using firebird::Statement;
using firebird::Transaction;

namespace {

class ServerDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString reason;
        const std::optional<test::TestServer> found =
            test::TestServer::find(QStringLiteral(VEDIV_FB_SERVER_STATE), &reason);
        ASSERT_TRUE(found.has_value()) << reason.toStdString();
        server = *found;
        fixture = std::make_unique<test::FixtureDatabase>(server.hostAndPort, server.user, server.password);
    }

    test::TestServer server;
    std::unique_ptr<test::FixtureDatabase> fixture;
};

TEST_F(ServerDatabaseTest, AttachesThroughTheServer)
{
    Database &db = fixture->database();
    ASSERT_TRUE(db.params().isRemote());
    Query q(db, QStringLiteral("SELECT MON$REMOTE_PROTOCOL AS PROTOCOL, CURRENT_USER AS USER_NAME "
                               "FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    q.open();
    EXPECT_EQ(q.field(u"PROTOCOL").asText().trimmed(), QStringLiteral("TCPv4"));
    EXPECT_EQ(q.field(u"USER_NAME").asText().trimmed(), server.user.toUpper());
    db.detach();
    EXPECT_FALSE(db.isAttached());
    db.attach();
    EXPECT_TRUE(db.isAttached());
}

TEST_F(ServerDatabaseTest, ReadsTypesAndAccentsOverTheWire)
{
    Database &db = fixture->database();
    firebirdtest::createTypeSamples(db);
    Query q(db, QStringLiteral("SELECT * FROM SAMPLES WHERE ID = 1"));
    q.open();
    EXPECT_EQ(q.field(u"VC").asText(), firebirdtest::accentedText());
    EXPECT_EQ(q.field(u"N4").asMoney(), Money::fromRaw(123456789012345));
    EXPECT_EQ(q.field(u"BI").asInt64(), 9007199254740993LL);
    EXPECT_EQ(q.field(u"TS").asDateTime(), QDateTime(QDate(2026, 2, 28), QTime(14, 5, 9)));
    EXPECT_EQ(q.field(u"BL").asText().size(), 5000 + firebirdtest::accentedText().size());
}

TEST_F(ServerDatabaseTest, WrongPasswordIsRefusedWithTheLoginCode)
{
    ConnectionParams params = fixture->params();
    params.password = QStringLiteral("nao-e-esta");
    Database db(params);
    try {
        db.attach();
        FAIL() << "attached with a wrong password";
    } catch (const EIBInterBaseError &e) {
        EXPECT_EQ(e.errorCode(), 335544472) << e.what();
    }
    EXPECT_FALSE(db.isAttached());
}

TEST_F(ServerDatabaseTest, UniqueKeyViolationCarriesItsStatusCode)
{
    fixture->insert("DESFOR", {{"PK_DESFOR", 1}, {"CODIF", 10}});
    try {
        Statement(fixture->database(), QStringLiteral("INSERT INTO DESFOR (PK_DESFOR, CODIF) VALUES (1, 11)"))
            .execute();
        FAIL() << "duplicate key accepted";
    } catch (const EIBInterBaseError &e) {
        EXPECT_EQ(e.errorCode(), 335544665) << e.what();
    }
}

TEST_F(ServerDatabaseTest, MissingDatabaseOnTheServerIsALayerError)
{
    ConnectionParams params = fixture->params();
    params.database =
        server.hostAndPort + QStringLiteral(":") + QDir(fixture->folder()).filePath(QStringLiteral("NADA.FDB"));
    Database db(params);
    EXPECT_THROW(db.attach(), EFDException);
    EXPECT_FALSE(db.isAttached());
}

TEST_F(ServerDatabaseTest, FileOpenOnTheServerIsLockedForTheEmbeddedEngine)
{
    ConnectionParams local;
    local.database = fixture->path();
    local.userName = server.user;
    Database db(local);
    EXPECT_THROW(db.attach(), EFDException);
    EXPECT_FALSE(db.isAttached());
}

// The server ends the attachment while a transaction is open on it, and from then on the line
// answers nothing (a server that stopped answering, a network that drops everything). The call
// that meets the ended connection fails with the reconnection path's text; what follows it (the
// transaction let go as the failure unwinds, the detach) asks nothing more of the line, so the run
// ends instead of waiting for an answer that never comes. The bound below is that promise, not a
// speed: without it the rollback waits for ever.
TEST_F(ServerDatabaseTest, AConnectionTheServerEndedIsLetGoWithoutWaitingForTheLine)
{
    test::SilentRelay relay(server.port);
    ConnectionParams params = fixture->params();
    params.database = QStringLiteral("127.0.0.1/%1:%2").arg(relay.port()).arg(fixture->path());

    std::future<QString> run = std::async(std::launch::async, [&]() -> QString {
        Database victim(params);
        victim.attach();
        QString failure;
        {
            Transaction transaction(victim);
            Query rows(victim, QStringLiteral("SELECT COUNT(*) AS N FROM CADCLI"));
            rows.open(transaction);
            Query self(victim, QStringLiteral("SELECT CURRENT_CONNECTION AS ID FROM RDB$DATABASE"));
            self.open(transaction);
            const qint64 id = self.field(u"ID").asInt64();

            // Ended from another attachment, as a clerk's connection is ended by the server's
            // administrator or a monitoring tool.
            Database other(fixture->params());
            other.attach();
            Statement end(other, QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"));
            end.setInt64(u"ID", id);
            end.execute();
            other.detach();

            try {
                rows.open(transaction);
                return QStringLiteral("the query ran on an ended attachment");
            } catch (const EFDException &e) {
                failure = e.message();
            }
            if (!victim.connectionLost())
                return QStringLiteral("the ended attachment was not seen as lost: ") + failure;
            relay.silence();
        } // the transaction and the queries are let go here, as when the failure unwinds a run
        victim.detach();
        return failure;
    });

    if (run.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ADD_FAILURE() << "letting go of the lost connection waited for the silent line";
        relay.cut(); // ends the wait, so that the thread can be joined
    }
    const QString failure = run.get();
    EXPECT_TRUE(failure.toUpper().contains(QStringLiteral("UNABLE TO COMPLETE"))) << failure.toStdString();
}

// A server that goes away under an open connection: the failure takes the reconnection path and
// the connection can be let go of without another error.
TEST(LostServerTest, ServerGoneTakesTheReconnectionPath)
{
    QTemporaryDir state;
    const QString script = QStringLiteral(VEDIV_FB_SERVER_SCRIPT);
    QProcess start;
    start.start(script, {QStringLiteral("start"), state.path()});
    ASSERT_TRUE(start.waitForFinished(60000));
    ASSERT_EQ(start.exitCode(), 0) << start.readAllStandardError().toStdString();

    std::optional<test::TestServer> server = test::TestServer::find(state.path());
    ASSERT_TRUE(server.has_value());
    auto fixture = std::make_unique<test::FixtureDatabase>(server->hostAndPort, server->user, server->password);
    Database &db = fixture->database();
    Query q(db, QStringLiteral("SELECT COUNT(*) AS N FROM CADCLI"));
    q.open();

    QProcess stop;
    stop.start(script, {QStringLiteral("stop"), state.path()});
    ASSERT_TRUE(stop.waitForFinished(60000));
    ASSERT_EQ(stop.exitCode(), 0);

    try {
        q.open();
        FAIL() << "the query ran on a stopped server";
    } catch (const EIBInterBaseError &e) {
        FAIL() << "a lost connection must not take the status-code path: " << e.errorCode() << " " << e.what();
    } catch (const EFDException &e) {
        EXPECT_TRUE(e.message().toUpper().contains(QStringLiteral("UNABLE TO COMPLETE"))) << e.what();
    }
    EXPECT_NO_THROW(db.detach());
    EXPECT_FALSE(db.isAttached());
    fixture.reset();
}

} // namespace
