/*
 * Runs the conexao command of vediv-cli as a process against throwaway installations and checks
 * its exit code, standard output and standard error. When the year's database exists, it prints
 * the database's path. A missing database is reported on standard error with exit code 1, and an
 * extra argument gives exit code 2.
 */
#include "CliProcess.h"
#include "TestInstallation.h"

#include <QProcess>

#include <gtest/gtest.h>

using connections_test::TestInstallation;
using vediv::testing::runCli;

namespace {

TEST(ConexaoCommandTest, PrintsThePathOfTheYearsDatabaseWhenItOpens)
{
    TestInstallation installation;
    installation.writeLocalIni(QStringLiteral("2026"));
    installation.createYearly(QStringLiteral("2026"));

    // --ini points the command at the installation's own settings file.
    const auto r =
        runCli({QStringLiteral("--ini"), installation.settingsFile(), QStringLiteral("conexao")}, installation.root());

    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Standard output holds only the path and a newline, as UTF-8.
    EXPECT_EQ(r.out, (installation.yearlyPath(QStringLiteral("2026")) + QLatin1Char('\n')).toUtf8());
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

TEST(ConexaoCommandTest, ADemoInstallationOpens)
{
    TestInstallation installation;
    QProcess demo;
    // The demo program is run on the root with --pagamentos 5 --ano 2025, and it must succeed
    // before conexao is tried.
    demo.start(QStringLiteral(VEDIV_DEMO_PATH), {installation.root(), QStringLiteral("--pagamentos"),
                                                 QStringLiteral("5"), QStringLiteral("--ano"), QStringLiteral("2025")});
    ASSERT_TRUE(demo.waitForFinished(vediv::testing::ProgramBoundMs));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();

    const auto r =
        runCli({QStringLiteral("--ini"), installation.root() + QStringLiteral("/Qalo.ini"), QStringLiteral("conexao")},
               installation.root());

    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, (installation.yearlyPath(QStringLiteral("2025")) + QLatin1Char('\n')).toUtf8());
}

TEST(ConexaoCommandTest, AMissingDatabaseSaysSoOnStandardErrorAndFails)
{
    TestInstallation installation;
    installation.writeLocalIni(QStringLiteral("2026"));
    installation.createYearly(QStringLiteral("2026"));
    // Rewriting the settings for 2030 leaves only the 2026 database, so the year's database is
    // missing.
    installation.writeLocalIni(QStringLiteral("2030"));

    const auto r =
        runCli({QStringLiteral("--ini"), installation.settingsFile(), QStringLiteral("conexao")}, installation.root());

    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    // Nothing goes to standard output; the whole message, naming QALO2030.FDB, is on standard
    // error.
    EXPECT_EQ(
        r.err,
        QByteArray(
            "Base de Dados do sistema n\xC3\xA3o encontrada QALO2030.FDB!!! O Sistema ser\xC3\xA1 finalizado.\n"));
}

TEST(ConexaoCommandTest, AnInstallationWithNothingInIt)
{
    TestInstallation installation;
    // A hand-written settings file with CRLF lines names a data folder that holds no database.
    installation.writeIni(QStringLiteral("[QALO]\r\nano=2026\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1\r\n")
                              .arg(installation.dataFolder()));
    const auto r =
        runCli({QStringLiteral("--ini"), installation.settingsFile(), QStringLiteral("conexao")}, installation.root());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("QALO2026.FDB!!!"))) << r.err.toStdString();
    // Reporting the missing database must not create it.
    EXPECT_FALSE(QFileInfo::exists(installation.yearlyPath(QStringLiteral("2026"))));
}

TEST(ConexaoCommandTest, TakesNoArguments)
{
    TestInstallation installation;
    installation.writeLocalIni(QStringLiteral("2026"));
    // The year given after conexao is an argument the command does not take.
    const auto r = runCli(
        {QStringLiteral("--ini"), installation.settingsFile(), QStringLiteral("conexao"), QStringLiteral("2026")},
        installation.root());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty());
}

} // namespace
