// The demo installation: where its files go, what its settings file says, and that the same
// options give the same data.
#include "DemoGenerator.h"
#include "core/Cp1252.h"
#include "core/Exceptions.h"
#include "db/firebird/Database.h"
#include "db/firebird/Query.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vediv;
using demo::DemoGenerator;

namespace {

// Fixes the seed by default, so two calls with equal options must give equal data; replace keeps
// its default, which refuses an existing database.
DemoGenerator::Summary generate(const QString &folder, int payments, std::uint32_t seed = 20260101)
{
    DemoGenerator::Options options;
    options.folder = folder;
    options.payments = payments;
    options.seed = seed;
    return DemoGenerator::generate(options);
}

// A digest of the data: counts, sums and the suppliers' names in order.
QStringList digest(const QString &path)
{
    // Opens the generated yearly database with its own attachment, independent of the generator's.
    firebird::ConnectionParams params;
    params.database = path;
    params.userName = QStringLiteral("QALOADM8");
    firebird::Database db(params);
    db.attach();
    QStringList lines;
    // One line per query, its fields joined by '|'. Suppliers are listed in PK_DESFOR order, so
    // the digest does not depend on how rows are stored, and a missing INSMF is shown as '-'.
    for (
        const char *sql :
        {"SELECT COUNT(*), SUM(VADEM), SUM(VAPAG), MIN(DATAE), MAX(DTPAG) FROM DESPES",
         "SELECT COUNT(*), SUM(VADEM), SUM(VAPAG), SUM(DESCO), MAX(VENCI) FROM DESSUB",
         "SELECT COUNT(*), SUM(VAPAG), MAX(DTPAG) FROM VIEWVAPAG", "SELECT COUNT(*), MAX(NOTA) FROM NOTA",
         "SELECT COUNT(*), MAX(DTPRESTACAO) FROM DESPESAD",
         "SELECT LIST(NOME || '/' || COALESCE(INSMF, '-'), ';') FROM (SELECT NOME, INSMF FROM DESFOR ORDER BY PK_DESFOR)"}) {
        firebird::Query q(db, QString::fromUtf8(sql));
        q.open();
        QStringList values;
        for (int i = 0; i < q.fieldCount(); ++i)
            values.append(q.fieldAt(i).asText());
        lines.append(values.join(QLatin1Char('|')));
    }
    return lines;
}

TEST(DemoGeneratorTest, BuildsTheLocalModeInstallation)
{
    QTemporaryDir folder;
    // Builds a full installation with 300 payments under a new temporary folder.
    const DemoGenerator::Summary summary = generate(folder.path(), 300);

    const QString installation = QDir(folder.path()).filePath(QStringLiteral("QALO_8"));
    EXPECT_EQ(summary.yearlyDatabase, installation + QStringLiteral("/ARQ2026/QALO2026.FDB"));
    EXPECT_EQ(summary.pcaspDatabase, installation + QStringLiteral("/TABDEF/TCE_PCASP.FDB"));
    EXPECT_TRUE(QFile::exists(summary.yearlyDatabase));
    EXPECT_TRUE(QFile::exists(summary.pcaspDatabase));
    EXPECT_EQ(summary.payments, 300);
    EXPECT_GT(summary.advances, 0);

    // The settings file is decoded from code page 1252 and compared whole, so its CRLF line ends
    // and the trailing '/' of both paths must match.
    QFile ini(summary.settingsFile);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(cp1252::decode(ini.readAll()),
              QStringLiteral("[QALO]\r\nano=2026\r\nServidor=\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1/\r\n"
                             "Diretorio_Servidor=%1/\r\n")
                  .arg(installation));

    firebird::ConnectionParams params;
    params.database = summary.yearlyDatabase;
    params.userName = QStringLiteral("QALOADM8");
    firebird::Database db(params);
    db.attach();
    // One row over RDB$DATABASE gathers four checks: payments, suppliers whose INSMF holds no
    // digit, expenses of type AD, and the year stored in CADCLI.
    firebird::Query q(
        db, QStringLiteral(
                "SELECT (SELECT COUNT(*) FROM VIEWVAPAG) AS PAGAMENTOS,"
                " (SELECT COUNT(*) FROM DESFOR WHERE COALESCE(INSMF, '') NOT SIMILAR TO '%[0-9]%') AS SEM_DOCUMENTO,"
                " (SELECT COUNT(*) FROM DESPES WHERE TPEM = 'AD') AS ADIANTAMENTOS,"
                " (SELECT MEXER FROM CADCLI) AS MEXER FROM RDB$DATABASE"));
    q.open();
    EXPECT_EQ(q.field(u"PAGAMENTOS").asInt(), 300);
    EXPECT_GT(q.field(u"SEM_DOCUMENTO").asInt(), 0) << "some suppliers must lack a tax number";
    // The advances in the database must match the count the summary reports.
    EXPECT_EQ(q.field(u"ADIANTAMENTOS").asInt(), summary.advances);
    EXPECT_EQ(q.field(u"MEXER").asText(), QStringLiteral("2026"));
}

// Equal options in different folders give equal digests, and only the seed, 7 instead of the
// default, changes the data.
TEST(DemoGeneratorTest, SameOptionsGiveTheSameData)
{
    QTemporaryDir first;
    QTemporaryDir second;
    QTemporaryDir other;
    const QStringList a = digest(generate(first.path(), 400).yearlyDatabase);
    const QStringList b = digest(generate(second.path(), 400).yearlyDatabase);
    const QStringList c = digest(generate(other.path(), 400, 7).yearlyDatabase);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(DemoGeneratorTest, ExistingDatabaseIsKeptUnlessReplacing)
{
    QTemporaryDir folder;
    generate(folder.path(), 50);
    // Without replace, a second run over the same folder raises EFileError instead of overwriting
    // the database.
    EXPECT_THROW(generate(folder.path(), 50), EFileError);

    DemoGenerator::Options options;
    options.folder = folder.path();
    options.payments = 60;
    options.replace = true;
    // With replace set, the run rebuilds the database, now with 60 payments.
    EXPECT_EQ(DemoGenerator::generate(options).payments, 60);
}

} // namespace
