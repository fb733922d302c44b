/*
 * Checks how ProcessSwitches reads the command line and which field names it treats as relaxed,
 * each through a table of cases looped with the input shown on failure.
 */
#include "db/ProcessSwitches.h"

#include <gtest/gtest.h>

using vediv::db::ProcessSwitches;

namespace {

// Design mode needs exactly "design" in lower case right after the program, and ignorapk is read
// only from the next position; keys are relaxed unless design mode is on without ignorapk, and an
// empty list relaxes them.
TEST(ProcessSwitchesTest, KeysAreRelaxedUnlessDesignModeRunsWithoutTheKeySwitch)
{
    struct Case
    {
        QStringList arguments;
        bool design;
        bool ignoraPk;
        bool relaxes;
    };
    const QString program = QStringLiteral("/opt/qalo/vediv");
    const Case cases[] = {
        {{program}, false, false, true},
        {{program, QStringLiteral("design")}, true, false, false},
        {{program, QStringLiteral("design"), QStringLiteral("ignorapk")}, true, true, true},
        {{program, QStringLiteral("Design")}, false, false, true},
        {{program, QStringLiteral("design"), QStringLiteral("IGNORAPK")}, true, false, false},
        {{program, QStringLiteral("x"), QStringLiteral("ignorapk")}, false, true, true},
        {{program, QStringLiteral("ignorapk"), QStringLiteral("design")}, false, false, true},
        {{}, false, false, true},
    };
    for (const Case &c : cases) {
        // Labels each failure with the argument list joined by spaces.
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ProcessSwitches switches = ProcessSwitches::fromArguments(c.arguments);
        EXPECT_EQ(switches.designMode, c.design);
        EXPECT_EQ(switches.ignoraPk, c.ignoraPk);
        EXPECT_EQ(switches.relaxesKeys(), c.relaxes);
    }
}

TEST(ProcessSwitchesTest, TheSuitesKeyColumnsByName)
{
    // Names starting with PK_ in any case are relaxed and count as keys; DB alone in any case is
    // relaxed but no key; "DB_X", "PKX" and "XPK_A" are neither.
    const std::tuple<const char *, bool, bool> cases[] = {
        {"PK_CODIGO", true, true},   {"pk_codigo", true, true}, {"Pk_X", true, true},   {"PK_", true, true},
        {"DB", true, false},         {"Db", true, false},       {"DB_X", false, false}, {"PKX", false, false},
        {"FK_CADCLI", false, false}, {"XPK_A", false, false},   {"", false, false},
    };
    for (const auto &[name, relaxed, key] : cases) {
        EXPECT_EQ(ProcessSwitches::isRelaxedField(QString::fromUtf8(name)), relaxed) << name;
        EXPECT_EQ(ProcessSwitches::isRelaxedKey(QString::fromUtf8(name)), key) << name;
    }
}

} // namespace
