// The window and the batch tool, run as the clerk runs them on a demo installation whose settings
// file points the analytics endpoint at a server on this machine: nothing may arrive there, and
// the analytics section stays as it was (the client is never even made).
#include "RecordingHttpServer.h"
#include "cli/ExportInstallation.h"
#include "db/IniFile.h"
#include "support/ProcessFiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <csignal>
#endif

using namespace Qt::StringLiterals;
using cli_export_test::CliResult;
using cli_export_test::ExportInstallation;

namespace {

class NoNetworkTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        installation = new ExportInstallation(60);
        server = new RecordingHttpServer;
        vediv::db::IniFile ini(installation->settingsFile());
        ini.writeString(u"analytics"_s, u"endpoint"_s, server->baseAddress());
        ini.writeString(u"analytics"_s, u"propriedade"_s, u"G-TESTE"_s);
    }

    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
        delete installation;
        installation = nullptr;
    }

    // The section as the test wrote it: no place, no first-visit flag.
    static void expectAnalyticsSectionUntouched()
    {
        const vediv::db::IniFile ini(installation->settingsFile());
        EXPECT_FALSE(ini.valueExists(u"analytics", u"first_open"));
        EXPECT_FALSE(ini.valueExists(u"analytics", u"pais"));
    }

    static inline ExportInstallation *installation = nullptr;
    static inline RecordingHttpServer *server = nullptr;
};

TEST_F(NoNetworkTest, TheBatchToolSendsNothing)
{
    const CliResult conexao = installation->cli({u"conexao"_s});
    EXPECT_EQ(conexao.exitCode, 0) << conexao.err.toStdString();
    const CliResult sisocp = installation->cli(
        {u"sisocp"_s, u"--semestre"_s, u"1"_s, u"--saida"_s, installation->path(u"saida/Imp_QALO.txt"_s)});
    EXPECT_EQ(sisocp.exitCode, 0) << sisocp.err.toStdString();
    const CliResult sisadi = installation->cli({u"sisadi"_s, u"--saida"_s, installation->path(u"saida/sisadi.txt"_s)});
    EXPECT_NE(sisadi.exitCode, -1) << sisadi.err.toStdString();

    EXPECT_EQ(server->connections(), 0);
    expectAnalyticsSectionUntouched();
}

#ifdef Q_OS_LINUX
using vediv::test::processHasFileOpen;

TEST_F(NoNetworkTest, TheWindowSendsNothingFromStartToEnd)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"HOME"_s, installation->root() + u"/home"_s);
    env.insert(u"XDG_CONFIG_HOME"_s, installation->root() + u"/home/.config"_s);
    env.remove(u"APPDATA"_s);
    env.remove(u"VEDIV_NO_ANALYTICS"_s);
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(installation->root());
    program.start(QStringLiteral(VEDIV_PROGRAM_PATH), {u"--ini"_s, installation->settingsFile()});
    ASSERT_TRUE(program.waitForStarted());

    // Up once its connection holds the year's database, on ten looks in a row.
    int openLooks = 0;
    const QDeadlineTimer patience(60000);
    while (openLooks < 10 && program.state() == QProcess::Running && !patience.hasExpired()) {
        QThread::msleep(20);
        openLooks = processHasFileOpen(program.processId(), installation->yearlyDatabase()) ? openLooks + 1 : 0;
    }
    EXPECT_EQ(openLooks, 10) << program.readAllStandardError().toStdString();

    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(60000));

    EXPECT_EQ(server->connections(), 0);
    expectAnalyticsSectionUntouched();
}
#endif

} // namespace
