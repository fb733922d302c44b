/*
 * Checks that ParameterParser turns each :NAME placeholder into a positional ? only outside quoted
 * text and comments, and that ScriptRunner splits a script at its terminators with the same
 * blindness to literals and comments. The parse cases run as one parameterized test, each
 * comparing the rewritten SQL and the names in order of occurrence. A separate test checks the
 * deduplicated name list.
 */
#include "db/firebird/ParameterParser.h"
#include "ParamNames.h"
#include "db/firebird/ScriptRunner.h"

#include <gtest/gtest.h>

using vediv::firebird::ParameterParser;
using vediv::firebird::ScriptRunner;

namespace {

// One parse input and what it must become; positions holds one upper-cased name per placeholder
// occurrence, so a name used twice appears twice.
struct ParseCase
{
    const char *sql;
    const char *expected;
    QStringList positions;
};

class ParameterParserTest : public ::testing::TestWithParam<ParseCase>
{ };

TEST_P(ParameterParserTest, ReplacesOnlyRealParameters)
{
    const ParseCase &c = GetParam();
    const ParameterParser::Result result = ParameterParser::parse(QString::fromUtf8(c.sql));
    EXPECT_EQ(result.sql, QString::fromUtf8(c.expected));
    EXPECT_EQ(result.positions, c.positions);
}

// Covered here: repeated names, lower-case names folded to upper case, single-quoted text with a
// doubled quote, double-quoted identifiers, line and block comments, q'{...}' quoting, names with
// _ and $ but never starting with a digit (:9 stays), an unterminated literal that leaves the rest
// untouched, and a trailing colon with no name. The name builder is given each case's SQL text.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParameterParserTest,
    ::testing::Values(
        ParseCase{"SELECT * FROM T WHERE A = :A", "SELECT * FROM T WHERE A = ?", {QStringLiteral("A")}},
        ParseCase{"WHERE X < :PK_VIEWLIQ AND (D > :DTPAG) OR X > :PK_VIEWLIQ AND D < :DTPAG",
                  "WHERE X < ? AND (D > ?) OR X > ? AND D < ?",
                  {QStringLiteral("PK_VIEWLIQ"), QStringLiteral("DTPAG"), QStringLiteral("PK_VIEWLIQ"),
                   QStringLiteral("DTPAG")}},
        ParseCase{"WHERE a.pkemp = :pkemp and c.numsub = :NumSub",
                  "WHERE a.pkemp = ? and c.numsub = ?",
                  {QStringLiteral("PKEMP"), QStringLiteral("NUMSUB")}},
        ParseCase{"SELECT ':NOT' FROM T WHERE B = :B", "SELECT ':NOT' FROM T WHERE B = ?", {QStringLiteral("B")}},
        ParseCase{
            "SELECT 'it''s :x' FROM T WHERE B = :B", "SELECT 'it''s :x' FROM T WHERE B = ?", {QStringLiteral("B")}},
        ParseCase{"SELECT \"A:B\" FROM T WHERE B = :B", "SELECT \"A:B\" FROM T WHERE B = ?", {QStringLiteral("B")}},
        ParseCase{"SELECT 1 -- :X\nFROM T WHERE B = :B", "SELECT 1 -- :X\nFROM T WHERE B = ?", {QStringLiteral("B")}},
        ParseCase{
            "SELECT /* :X */ 1 FROM T WHERE B = :B", "SELECT /* :X */ 1 FROM T WHERE B = ?", {QStringLiteral("B")}},
        ParseCase{"SELECT q'{:X}' FROM T WHERE B = :B", "SELECT q'{:X}' FROM T WHERE B = ?", {QStringLiteral("B")}},
        ParseCase{"SELECT * FROM T WHERE A = :A_1$ AND B = :9",
                  "SELECT * FROM T WHERE A = ? AND B = :9",
                  {QStringLiteral("A_1$")}},
        ParseCase{"SELECT 'open literal :X", "SELECT 'open literal :X", {}},
        ParseCase{"SELECT 1 FROM T WHERE A = :", "SELECT 1 FROM T WHERE A = :", {}}),
    vediv::testing::numberedBy([](const ParseCase &c) { return c.sql; }));

// names keeps one entry per name, matched without regard to case (:b joins B), in the order first
// seen, while positions still holds all four occurrences.
TEST(ParameterParserTest, DistinctNamesKeepTheOrderOfFirstUse)
{
    const ParameterParser::Result result = ParameterParser::parse(u":B, :A, :b, :C");
    EXPECT_EQ(result.names, (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(result.positions.size(), 4);
}

// Only executable statements come back: the SET lines and COMMIT are dropped, a leading comment is
// stripped, SET TERM switches the terminator to ^ so the ; inside the procedure body does not
// split it, and the last statement needs no terminator.
TEST(ScriptRunnerTest, SplitsAtTerminatorsOutsideLiteralsAndComments)
{
    const QStringList statements = ScriptRunner::split(u"SET SQL DIALECT 3;\n"
                                                       u"/* a; comment */ CREATE TABLE A (X VARCHAR(5) DEFAULT ';');\n"
                                                       u"-- another; comment\n"
                                                       u"INSERT INTO A VALUES ('a;b');\n"
                                                       u"COMMIT;\n"
                                                       u"SET TERM ^ ;\n"
                                                       u"CREATE PROCEDURE P AS BEGIN X = 1; END^\n"
                                                       u"SET TERM ; ^\n"
                                                       u"SELECT 1 FROM RDB$DATABASE");
    // On a wrong count the message lists every statement separated by |, showing where a split
    // went astray.
    ASSERT_EQ(statements.size(), 4) << statements.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(statements.at(0), QStringLiteral("CREATE TABLE A (X VARCHAR(5) DEFAULT ';')"));
    EXPECT_EQ(statements.at(1), QStringLiteral("INSERT INTO A VALUES ('a;b')"));
    EXPECT_EQ(statements.at(2), QStringLiteral("CREATE PROCEDURE P AS BEGIN X = 1; END"));
    EXPECT_EQ(statements.at(3), QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
}

} // namespace
