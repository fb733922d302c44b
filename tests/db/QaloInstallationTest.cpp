/*
 * Checks QaloInstallation: how the year is read from the QALO section of an INI file or taken from
 * the caller's default, how the database file name follows from it, and the fixed order and values
 * of the connection parameter table. The year cases are rewritten into one temporary file in turn
 * and read through both constructors, which must agree.
 */
#include "db/QaloInstallation.h"
#include "SettingsTestFiles.h"
#include "db/IniFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using settings_test::writeBytes;
using vediv::db::DatabaseCredentials;
using vediv::db::IniFile;
using vediv::db::QaloInstallation;

TEST(QaloInstallationTest, TheYearIsAnoAsTypedOrTheReadersOwnDefault)
{
    // Section and key match in any case and the value is trimmed; an empty ano gives an empty
    // year, not the default; a missing key or section gives the default; text is kept as typed;
    // the name is "QALO" + year + ".FDB", so an empty year gives "QALO.FDB".
    const struct
    {
        QByteArray ini;
        QString padrao;
        QString ano;
        QString nomeBanco;
    } cases[] = {
        {"[QALO]\r\nano=2024\r\n", QString(), QStringLiteral("2024"), QStringLiteral("QALO2024.FDB")},
        {"[QALO]\r\nano=2024\r\n", QStringLiteral("2007"), QStringLiteral("2024"), QStringLiteral("QALO2024.FDB")},
        {"[qalo]\r\nANO = 2025 \r\n", QStringLiteral("2007"), QStringLiteral("2025"), QStringLiteral("QALO2025.FDB")},
        {"[QALO]\r\nano=\r\n", QStringLiteral("2007"), QString(), QStringLiteral("QALO.FDB")},
        {"[QALO]\r\nano=dois mil\r\n", QString(), QStringLiteral("dois mil"), QStringLiteral("QALOdois mil.FDB")},
        {"[QALO]\r\nDiretorio_Servidor=C:\\QALO_8\\\r\n", QStringLiteral("2007"), QStringLiteral("2007"),
         QStringLiteral("QALO2007.FDB")},
        {"[QALO]\r\n", QString(), QString(), QStringLiteral("QALO.FDB")},
        {"[OUTRA]\r\nano=2024\r\n", QString(), QString(), QStringLiteral("QALO.FDB")},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Qalo.ini"));
    for (const auto &c : cases) {
        writeBytes(path, c.ini);
        const QaloInstallation fromPath(path, c.padrao);
        EXPECT_EQ(fromPath.ano(), c.ano) << c.ini.constData();
        EXPECT_EQ(fromPath.nomeBanco(), c.nomeBanco) << c.ini.constData();
        // The IniFile constructor must agree with the path one, with exercicio().texto() equal to
        // ano().
        const QaloInstallation fromFile(IniFile(path), c.padrao);
        EXPECT_EQ(fromFile.exercicio().texto(), c.ano) << c.ini.constData();
    }
    // A missing file yields the default year, and numero() converts it: "2007" gives 2007.
    const QaloInstallation missing(dir.filePath(QStringLiteral("nenhum.ini")), QStringLiteral("2007"));
    EXPECT_EQ(missing.ano(), QStringLiteral("2007"));
    EXPECT_EQ(missing.exercicio().numero(), 2007);
}

TEST(QaloInstallationTest, TheConnectionTableDiffersOnlyWhereItIsGiven)
{
    const DatabaseCredentials credentials{QStringLiteral("USUARIO"), QStringLiteral("senha")};
    // Only the driver name, server character set and trim character are given; every other entry
    // keeps its fixed value.
    const auto params = QaloInstallation::connectionParams(
        credentials,
        {.driverName = QStringLiteral("D"), .serverCharSet = QStringLiteral("S"), .trimChar = QStringLiteral("T")});
    const QStringList names{
        QStringLiteral("DriverName"),     QStringLiteral("Database"),          QStringLiteral("RoleName"),
        QStringLiteral("User_Name"),      QStringLiteral("Password"),          QStringLiteral("ServerCharSet"),
        QStringLiteral("SQLDialect"),     QStringLiteral("ErrorResourceFile"), QStringLiteral("LocaleCode"),
        QStringLiteral("BlobSize"),       QStringLiteral("CommitRetain"),      QStringLiteral("WaitOnLocks"),
        QStringLiteral("IsolationLevel"), QStringLiteral("Trim Char"),         QStringLiteral("DriverID"),
        QStringLiteral("CharacterSet")};
    // ASSERT rather than EXPECT, so the loop below never indexes past either list.
    ASSERT_EQ(params.items().size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(params.items()[i].name, names[i]);
    EXPECT_EQ(params.value(u"DriverName"), QStringLiteral("D"));
    EXPECT_EQ(params.value(u"ServerCharSet"), QStringLiteral("S"));
    EXPECT_EQ(params.value(u"Trim Char"), QStringLiteral("T"));
    EXPECT_EQ(params.value(u"User_Name"), QStringLiteral("USUARIO"));
    EXPECT_EQ(params.value(u"Password"), QStringLiteral("senha"));
    // CharacterSet stays WIN1252 even though ServerCharSet was given as "S".
    EXPECT_EQ(params.value(u"CharacterSet"), QStringLiteral("WIN1252"));
}
