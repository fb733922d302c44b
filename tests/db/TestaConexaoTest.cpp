/*
 * Tests databaseCodeFor, which turns a folder code into another, and TestaConexao, which tries to
 * open a named database file in the folder chosen by a code and reports the outcome as a bool.
 * Each fixture test writes a local-mode ini into a TestInstallation, creates databases as needed,
 * and passes the installation's paths to TestaConexao. The assertions check that the probe leaves
 * no attachment behind, creates no missing file, alters no foreign file, and lets settings errors
 * through as exceptions. SetUp clears the remembered profile so each test resolves paths from its
 * own folder.
 */
#include "db/TestaConexao.h"
#include "ConnectionTestSupport.h"
#include "TestInstallation.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>

using namespace vediv;
using connections_test::TestInstallation;

namespace {

class TestaConexaoTest : public ::testing::Test
{
protected:
    void SetUp() override { db::SettingsPaths::resetProfileMemory(); }

    TestInstallation installation;
};

// Only the first upper-case D changes: "DDA" gives "BDA", a lower-case d stays, and empty text
// stays empty.
TEST(DatabaseCodeTest, TheFirstUpperCaseDBecomesB)
{
    const std::pair<const char *, const char *> cases[] = {
        {"D", "B"}, {"TD", "TB"}, {"DDA", "BDA"}, {"B", "B"}, {"d", "d"}, {"dD", "dB"}, {"", ""},
    };
    for (const auto &[code, expected] : cases)
        EXPECT_EQ(db::databaseCodeFor(QString::fromUtf8(code)), QString::fromUtf8(expected)) << code;
}

// A fresh attachment finds only itself among the user attachments, so TestaConexao detached after
// its check.
TEST_F(TestaConexaoTest, OpensTheYearsDatabaseAndLeavesNothingAttached)
{
    installation.writeLocalIni(QStringLiteral("2026"));
    installation.createYearly(QStringLiteral("2026"));

    EXPECT_TRUE(db::TestaConexao(QStringLiteral("QALO2026.FDB"), QStringLiteral("D"), installation.paths()));

    firebird::ConnectionParams params;
    params.database = installation.yearlyPath(QStringLiteral("2026"));
    params.userName = QStringLiteral("QALOADM8");
    firebird::Database watcher(params);
    watcher.attach();
    EXPECT_EQ(connections_test::userAttachments(watcher), 1);
}

TEST_F(TestaConexaoTest, TheTableDefinitionDatabaseByItsCode)
{
    installation.writeLocalIni(QStringLiteral("2026"));
    installation.createPcasp();
    // TCE_PCASP.FDB exists only under TABDEF, so "TD" finds it, while "D", which looks in the
    // year's folder, does not.
    EXPECT_TRUE(db::TestaConexao(QStringLiteral("TCE_PCASP.FDB"), QStringLiteral("TD"), installation.paths()));
    EXPECT_FALSE(db::TestaConexao(QStringLiteral("TCE_PCASP.FDB"), QStringLiteral("D"), installation.paths()));
}

TEST_F(TestaConexaoTest, AMissingFileIsFalse)
{
    installation.writeLocalIni(QStringLiteral("2026"));
    installation.createYearly(QStringLiteral("2026"));
    EXPECT_FALSE(db::TestaConexao(QStringLiteral("QALO2025.FDB"), QStringLiteral("D"), installation.paths()));
    // The probe must not create the missing file as a side effect.
    EXPECT_FALSE(QFileInfo::exists(installation.dataFolder() + QStringLiteral("ARQ2026/QALO2025.FDB")));
    // A file that is no database is refused as well, and stays as it was.
    const QString junk = installation.dataFolder() + QStringLiteral("ARQ2026/QALO2027.FDB");
    {
        QFile file(junk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("nao e uma base");
    }
    EXPECT_FALSE(db::TestaConexao(QStringLiteral("QALO2027.FDB"), QStringLiteral("D"), installation.paths()));
    // The junk file still holds its 14 bytes, so the failed open left it untouched.
    EXPECT_EQ(QFileInfo(junk).size(), 14);
}

// Unlike a missing or bad file, an error in the settings is not turned into false.
TEST_F(TestaConexaoTest, AFailingPathCodeReachesTheCaller)
{
    installation.writeLocalIni(QStringLiteral("dois mil"));
    // "DA" becomes "BA", the year before: "ano" must then be a number.
    EXPECT_THROW(db::TestaConexao(QStringLiteral("QALO.FDB"), QStringLiteral("DA"), installation.paths()),
                 EConvertError);
}

} // namespace
