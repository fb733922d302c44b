/*
 * Table-driven tests for two helpers. ObterPeriodoSemestre turns a year and a zero-based semester
 * into its calendar range, or refuses. ResolverNumeroProcesso picks a process number from four
 * candidate texts, with the commitment number as the last resort. Each case struct has its own
 * PrintTo, so gtest shows a failing case as year/semester or as the expected text instead of raw
 * bytes.
 */
#include "sisocp/SisOCPUtils.h"
#include "ParamNames.h"
#include "core/Date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

using namespace vediv;
using namespace vediv::sisocp;

namespace {

struct SemesterCase
{
    int year;
    int semester;
    bool ok;
    Date first;
    Date last;
};

void PrintTo(const SemesterCase &c, std::ostream *os)
{
    *os << c.year << '/' << c.semester;
}

class ObterPeriodoSemestreTest : public ::testing::TestWithParam<SemesterCase>
{ };

TEST_P(ObterPeriodoSemestreTest, GivesTheCalendarRangeOrNothing)
{
    const SemesterCase &c = GetParam();
    // Stale values must not survive a refused call.
    Date first = Date::fromYmd(2000, 5, 5);
    Date last = Date::fromYmd(2000, 5, 6);
    EXPECT_EQ(ObterPeriodoSemestre(c.year, c.semester, first, last), c.ok);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
}

// Accepted years run from 1900 to 2100. The years 1899 and 2101 test just past each end, and
// semesters 2 and -1 test just outside 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObterPeriodoSemestreTest,
    ::testing::Values(SemesterCase{2026, 0, true, Date::fromYmd(2026, 1, 1), Date::fromYmd(2026, 6, 30)},
                      SemesterCase{2026, 1, true, Date::fromYmd(2026, 7, 1), Date::fromYmd(2026, 12, 31)},
                      SemesterCase{1900, 0, true, Date::fromYmd(1900, 1, 1), Date::fromYmd(1900, 6, 30)},
                      SemesterCase{2100, 1, true, Date::fromYmd(2100, 7, 1), Date::fromYmd(2100, 12, 31)},
                      SemesterCase{1899, 0, false, Date(), Date()}, SemesterCase{2101, 1, false, Date(), Date()},
                      SemesterCase{2026, 2, false, Date(), Date()}, SemesterCase{2026, -1, false, Date(), Date()}),
    vediv::testing::describedBy([](const SemesterCase &c) {
        // A negative semester is written as a word. Year 2026 with semester -1 gives "2026
        // Semester Minus1", while 2026 with 1 gives "2026 Semester 1".
        return QStringLiteral("%1 Semester %2%3")
            .arg(c.year)
            .arg(c.semester < 0 ? QStringLiteral("Minus") : QString())
            .arg(std::abs(c.semester));
    }));

struct ProcessCase
{
    // The fields are listed in the order the helper tries them: proc, procLic, numLicMod, numLic.
    // nempg, as text, is used when none of these is filled.
    const char16_t *proc;
    const char16_t *procLic;
    const char16_t *numLicMod;
    const char16_t *numLic;
    int nempg;
    const char16_t *expected;
};

// Only the expected text is printed, so a failing case is recognised by what it should have
// returned.
void PrintTo(const ProcessCase &c, std::ostream *os)
{
    *os << '"' << QStringView(c.expected).toString().toStdString() << '"';
}

class ResolverNumeroProcessoTest : public ::testing::TestWithParam<ProcessCase>
{ };

// Each candidate is trimmed of spaces, tabs and line breaks before it is tested and returned, as
// the "\t" and " 9/2026\r\n" cases show.
TEST_P(ResolverNumeroProcessoTest, TakesTheFirstFilledNumberTrimmed)
{
    const ProcessCase &c = GetParam();
    EXPECT_EQ(ResolverNumeroProcesso(QStringView(c.proc), QStringView(c.procLic), QStringView(c.numLicMod),
                                     QStringView(c.numLic), c.nempg),
              QStringView(c.expected).toString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResolverNumeroProcessoTest,
    ::testing::Values(ProcessCase{u"", u"", u"", u"", 57, u"57"},                         // all blank: the commitment
                      ProcessCase{u"  ", u"\t", u" ", u" 0 ", 57, u"57"},                 // procurement 0 means none
                      ProcessCase{u"", u"  PL 12/2026  ", u"9", u"3", 57, u"PL 12/2026"}, // padded, given back bare
                      ProcessCase{u" P-1 ", u"PL", u"9", u"3", 57, u"P-1"},
                      ProcessCase{u"", u"", u" 9/2026\r\n", u"3", 57, u"9/2026"},
                      ProcessCase{u"", u"", u"", u" 15 ", 57, u"15"},
                      ProcessCase{u"", u"", u"", u"00", 57, u"00"}, // only exactly "0" is refused
                      ProcessCase{u"", u"", u"", u"", -4, u"-4"}),
    vediv::testing::numberedBy([](const ProcessCase &c) { return c.expected; }));

} // namespace
