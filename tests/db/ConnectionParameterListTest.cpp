#include "db/ConnectionParameterList.h"
#include "db/DatabaseCredentials.h"

#include <QHash>

#include <gtest/gtest.h>

using vediv::db::ConnectionParameterList;
using vediv::db::DatabaseCredentials;
using Item = ConnectionParameterList::Item;

namespace {

TEST(ConnectionParameterListTest, SettingKeepsThePlaceAndTakesTheNewSpelling)
{
    ConnectionParameterList list{{QStringLiteral("DriverName"), QStringLiteral("FB")},
                                 {QStringLiteral("Database"), QString()},
                                 {QStringLiteral("RoleName"), QStringLiteral("RoleName")}};
    list.set(QStringLiteral("DataBase"), QStringLiteral("/x/QALO2026.FDB"));
    list.set(QStringLiteral("trim char"), QStringLiteral("True"));
    const QList<Item> expected{{QStringLiteral("DriverName"), QStringLiteral("FB")},
                               {QStringLiteral("DataBase"), QStringLiteral("/x/QALO2026.FDB")},
                               {QStringLiteral("RoleName"), QStringLiteral("RoleName")},
                               {QStringLiteral("trim char"), QStringLiteral("True")}};
    EXPECT_EQ(list.items(), expected);
    EXPECT_EQ(list.value(u"DATABASE"), QStringLiteral("/x/QALO2026.FDB"));
    EXPECT_TRUE(list.value(u"Password").isEmpty());
}

TEST(ConnectionParameterListTest, OnlyTheClientsValuesReachTheClient)
{
    const ConnectionParameterList list{{QStringLiteral("DriverName"), QStringLiteral("Firebird")},
                                       {QStringLiteral("DataBase"), QStringLiteral("srv/3051:/d/QALO2026.FDB")},
                                       {QStringLiteral("RoleName"), QStringLiteral("RoleName")},
                                       {QStringLiteral("User_Name"), QStringLiteral("U")},
                                       {QStringLiteral("Password"), QStringLiteral("P")},
                                       {QStringLiteral("SQLDialect"), QStringLiteral("3")},
                                       {QStringLiteral("Trim Char"), QStringLiteral("True")},
                                       {QStringLiteral("CharacterSet"), QStringLiteral("WIN1252")}};
    const vediv::firebird::ConnectionParams params = list.toClientParams();
    EXPECT_EQ(params.database, QStringLiteral("srv/3051:/d/QALO2026.FDB"));
    EXPECT_EQ(params.userName, QStringLiteral("U"));
    EXPECT_EQ(params.password, QStringLiteral("P"));
    EXPECT_EQ(params.roleName, QStringLiteral("RoleName"));
    EXPECT_EQ(params.characterSet, QStringLiteral("WIN1252"));
    EXPECT_EQ(params.sqlDialect, 3);
    EXPECT_TRUE(params.trimChar);
    EXPECT_TRUE(params.isRemote());

    const ConnectionParameterList noTrim{{QStringLiteral("Trim Char"), QStringLiteral("False")}};
    EXPECT_FALSE(noTrim.toClientParams().trimChar);
    EXPECT_TRUE(ConnectionParameterList{}.toClientParams().characterSet.isEmpty());
}

TEST(ConnectionParameterListTest, TheShownListHidesTheUserAndThePassword)
{
    const ConnectionParameterList list{{QStringLiteral("DriverName"), QStringLiteral("FB")},
                                       {QStringLiteral("DataBase"), QStringLiteral("/srv/QALOADM8/hvbn.FDB")},
                                       {QStringLiteral("User_Name"), QStringLiteral("QALOADM8")},
                                       {QStringLiteral("Password"), QStringLiteral("hvbn")},
                                       {QStringLiteral("LocaleCode"), QStringLiteral("0000")}};
    const QString stars(11, QLatin1Char('*'));
    EXPECT_EQ(
        list.maskedText({QStringLiteral("QALOADM8"), QStringLiteral("hvbn")}),
        QStringLiteral("DriverName=FB\r\nDataBase=/srv/%1/%1.FDB\r\nUser_Name=%1\r\nPassword=%1\r\nLocaleCode=0000\r\n")
            .arg(stars));
    // A changed user and password are hidden as well, and an empty secret hides nothing.
    const ConnectionParameterList other{{QStringLiteral("User_Name"), QStringLiteral("contab")},
                                        {QStringLiteral("Password"), QStringLiteral("s3nha")},
                                        {QStringLiteral("RoleName"), QStringLiteral("RoleName")}};
    EXPECT_EQ(other.maskedText({QStringLiteral("contab"), QString()}),
              QStringLiteral("User_Name=%1\r\nPassword=%1\r\nRoleName=RoleName\r\n").arg(stars));
}

TEST(DatabaseCredentialsTest, TheSuitesPairUnlessTheEnvironmentNamesAnother)
{
    struct Case
    {
        QHash<QString, QString> variables;
        QString user;
        QString password;
    };
    const Case cases[] = {
        {{}, QStringLiteral("QALOADM8"), QStringLiteral("hvbn")},
        {{{QStringLiteral("VEDIV_DB_USER"), QString()}, {QStringLiteral("VEDIV_DB_PASSWORD"), QString()}},
         QStringLiteral("QALOADM8"),
         QStringLiteral("hvbn")},
        {{{QStringLiteral("VEDIV_DB_USER"), QStringLiteral("CONTAB")}},
         QStringLiteral("CONTAB"),
         QStringLiteral("hvbn")},
        {{{QStringLiteral("VEDIV_DB_PASSWORD"), QStringLiteral("x'y")}},
         QStringLiteral("QALOADM8"),
         QStringLiteral("x'y")},
    };
    for (const Case &c : cases) {
        vediv::db::PathEnvironment env;
        env.environment = [&c](const QString &name) -> std::optional<QString> {
            const auto it = c.variables.find(name);
            return it == c.variables.end() ? std::nullopt : std::optional<QString>(*it);
        };
        const DatabaseCredentials credentials = DatabaseCredentials::fromEnvironment(env);
        EXPECT_EQ(credentials.userName, c.user);
        EXPECT_EQ(credentials.password, c.password);
    }
}

} // namespace
