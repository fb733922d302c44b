#include "db/MainWindowConnection.h"
#include "ConnectionTestSupport.h"
#include "RecordingCommandHost.h"
#include "TestInstallation.h"
#include "core/Exceptions.h"
#include "db/TConexao.h"
#include "db/firebird/Query.h"
#include "db/firebird/Statement.h"
#include "db/firebird/Transaction.h"

#include <gtest/gtest.h>

using namespace vediv;
using connections_test::TestInstallation;
using Item = db::ConnectionParameterList::Item;

namespace {

class MainWindowConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override { db::SettingsPaths::resetProfileMemory(); }

    std::unique_ptr<db::TConexao> create()
    {
        return db::MainWindowConnection::create(
            {.paths = installation.paths(), .host = &host, .endApplication = [this] { ++endRequests; }});
    }

    TestInstallation installation;
    vediv::testing::RecordingCommandHost host;
    int endRequests = 0;
};

TEST_F(MainWindowConnectionTest, ConnectsToTheYearsDatabaseWithTheWholeListInOrder)
{
    installation.writeLocalIni(QStringLiteral("2026"));
    installation.createYearly(QStringLiteral("2026"));
    auto conexao = create();
    EXPECT_FALSE(conexao->Connected());
    const QDateTime before = conexao->LastActivity();

    conexao->Open();

    ASSERT_TRUE(conexao->Connected());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(endRequests, 0);
    EXPECT_GE(conexao->LastActivity(), before);
    const QString path = installation.yearlyPath(QStringLiteral("2026"));
    const QList<Item> expected{
        {QStringLiteral("DriverName"), QStringLiteral("FB")},
        {QStringLiteral("DataBase"), path},
        {QStringLiteral("RoleName"), QStringLiteral("RoleName")},
        {QStringLiteral("User_Name"), QStringLiteral("QALOADM8")},
        {QStringLiteral("Password"), QStringLiteral("hvbn")},
        {QStringLiteral("ServerCharSet"), QString()},
        {QStringLiteral("SQLDialect"), QStringLiteral("3")},
        {QStringLiteral("ErrorResourceFile"), QString()},
        {QStringLiteral("LocaleCode"), QStringLiteral("0000")},
        {QStringLiteral("BlobSize"), QStringLiteral("-1")},
        {QStringLiteral("CommitRetain"), QStringLiteral("False")},
        {QStringLiteral("WaitOnLocks"), QStringLiteral("True")},
        {QStringLiteral("IsolationLevel"), QStringLiteral("ReadCommitted")},
        {QStringLiteral("Trim Char"), QStringLiteral("False")},
        {QStringLiteral("DriverID"), QStringLiteral("FB")},
        {QStringLiteral("CharacterSet"), QStringLiteral("WIN1252")},
    };
    EXPECT_EQ(conexao->Params().items(), expected);
    EXPECT_EQ(conexao->database().params().database, path);

    firebird::Query q(conexao->database(), QStringLiteral("SELECT MON$CHARACTER_SET_ID AS CS FROM MON$ATTACHMENTS "
                                                          "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    q.open();
    EXPECT_EQ(q.field(u"CS").asInt(), 53); // WIN1252
}

TEST_F(MainWindowConnectionTest, AMissingYearShowsItsFileNameAndAsksTheProgramToEnd)
{
    installation.writeLocalIni(QStringLiteral("2026"));
    installation.createYearly(QStringLiteral("2026"));
    installation.writeLocalIni(QStringLiteral("2031"));
    auto conexao = create();
    const db::ConnectionParameterList before = conexao->Params();

    // The connect goes on with the parameters as they were, and its failure reaches the caller.
    EXPECT_THROW(conexao->Open(), EFDException);

    EXPECT_FALSE(conexao->Connected());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              QStringLiteral("Base de Dados do sistema não encontrada QALO2031.FDB!!! O Sistema será finalizado."));
    EXPECT_EQ(host.messages[0].caption, QStringLiteral("Erro na Base de Dados"));
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(endRequests, 1);
    EXPECT_EQ(conexao->Params().items(), before.items());
}

TEST_F(MainWindowConnectionTest, WithoutAYearTheSuitesDefaultYearIsLookedFor)
{
    installation.writeIni(
        QStringLiteral("[QALO]\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1\r\n").arg(installation.dataFolder()));
    auto conexao = create();
    EXPECT_ANY_THROW(conexao->Open());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("QALO2007.FDB")));
}

TEST_F(MainWindowConnectionTest, EveryConnectReadsTheYearAgain)
{
    installation.writeLocalIni(QStringLiteral("2026"));
    installation.createYearly(QStringLiteral("2026"));
    installation.createYearly(QStringLiteral("2027"));
    auto conexao = create();
    conexao->Open();
    EXPECT_EQ(conexao->Params().value(u"DataBase"), installation.yearlyPath(QStringLiteral("2026")));

    installation.writeLocalIni(QStringLiteral("2027"));
    conexao->Close();
    EXPECT_FALSE(conexao->Connected());
    // A statement on the closed connection connects it by itself, through the step.
    firebird::Query q(conexao->database(), QStringLiteral("SELECT MON$DATABASE_NAME AS NAME FROM MON$DATABASE"));
    q.open();
    EXPECT_TRUE(conexao->Connected());
    EXPECT_EQ(q.field(u"NAME").asText().trimmed(), installation.yearlyPath(QStringLiteral("2027")));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(MainWindowConnectionTest, ALostConnectionIsConnectedAgainAtTheNextOpen)
{
    installation.writeLocalIni(QStringLiteral("2026"));
    installation.createYearly(QStringLiteral("2026"));
    auto conexao = create();
    conexao->Open();
    const qint64 first = connections_test::attachmentId(conexao->database());

    firebird::Database killer(conexao->database().params());
    killer.attach();
    connections_test::killAttachment(killer, first);

    // The statement that meets the lost connection fails as a connection failure...
    EXPECT_THROW(connections_test::attachmentId(conexao->database()), EFDException);
    // ...and the next open connects again, through the before-connect step.
    conexao->Open();
    ASSERT_TRUE(conexao->Connected());
    EXPECT_NE(connections_test::attachmentId(conexao->database()), first);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(MainWindowConnectionTest, AConnectionLostInsideATransactionIsNotReplacedUnderIt)
{
    installation.writeLocalIni(QStringLiteral("2026"));
    installation.createYearly(QStringLiteral("2026"));
    auto conexao = create();
    conexao->Open();
    const qint64 first = connections_test::attachmentId(conexao->database());

    firebird::Transaction work(conexao->database());
    firebird::Statement change(conexao->database(), QStringLiteral("UPDATE CADCLI SET LIMITE_CRONO = '1'"));
    change.execute();

    firebird::Database killer(conexao->database().params());
    killer.attach();
    connections_test::killAttachment(killer, first);

    // Connecting again here would drop the transaction's work without a word: Open keeps the
    // connection, and the transaction's next statement fails as a connection failure instead.
    conexao->Open();
    EXPECT_TRUE(conexao->Connected());
    EXPECT_TRUE(work.isActive());
    EXPECT_THROW(connections_test::attachmentId(conexao->database()), EFDException);
    EXPECT_EQ(connections_test::userAttachments(killer), 1) << "a second connection was made under the transaction";
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(MainWindowConnectionTest, OpenLeavesALiveConnectionAsItIs)
{
    installation.writeLocalIni(QStringLiteral("2026"));
    installation.createYearly(QStringLiteral("2026"));
    auto conexao = create();
    conexao->Open();
    const qint64 first = connections_test::attachmentId(conexao->database());
    installation.writeLocalIni(QStringLiteral("2031"));
    conexao->Open();
    EXPECT_EQ(connections_test::attachmentId(conexao->database()), first);
    EXPECT_TRUE(host.messages.empty());
}

} // namespace
