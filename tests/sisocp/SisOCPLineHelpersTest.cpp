/*
 * Parameterized tests pin down the text helpers of TSisOCPArquivo that the record builders use to
 * fit values into fixed-width fields: right padding with blanks, left padding with zeros, quote
 * cleaning, category code extraction and date text. Each case table is passed through
 * INSTANTIATE_TEST_SUITE_P, and each TEST_P reads its row with GetParam and compares the helper's
 * result with the expected QString. DateSeparatorGuard changes the process-wide date separator for
 * a single test and puts the old one back when it goes out of scope.
 */
#include "ParamNames.h"
#include "core/Date.h"
#include "core/FormatSettings.h"
#include "sisocp/SisOCPArquivo.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace vediv;
using namespace vediv::sisocp;

namespace {

// One input, the field width it must fit and the exact text expected; the UTF-16 literals become
// QString through QStringView.
struct PadCase
{
    const char16_t *value;
    int width;
    const char16_t *expected;
};

// Found by googletest through argument-dependent lookup, so a failing case prints its input and
// width instead of raw bytes.
void PrintTo(const PadCase &c, std::ostream *os)
{
    *os << '"' << QStringView(c.value).toString().toStdString() << "\" " << c.width;
}

class CompletarDireitaTest : public ::testing::TestWithParam<PadCase>
{ };

TEST_P(CompletarDireitaTest, TrimsThenCutsOrFillsWithBlanks)
{
    const PadCase &c = GetParam();
    // The expected rows show the order: trim first, then cut or fill, so " \t abc \r\n" at width 5
    // gives "abc  "; width 0 gives an empty string, and an emoji (two UTF-16 units) becomes one
    // "?" so that "A\U0001F600B" at width 4 gives "A?B ".
    EXPECT_EQ(TSisOCPArquivo::CompletarDireita(c.value, c.width), QStringView(c.expected).toString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompletarDireitaTest,
    ::testing::Values(PadCase{u"abc", 5, u"abc  "}, PadCase{u" \t abc \r\n", 5, u"abc  "},
                      PadCase{u"abcdef", 3, u"abc"}, PadCase{u"abc", 3, u"abc"}, PadCase{u"", 3, u"   "},
                      PadCase{u"abc", 0, u""}, PadCase{u"São Paulo", 3, u"São"},
                      // What code page 1252 lacks is written as the file will hold it, one byte each.
                      PadCase{u"Łódź", 6, u"?ódz  "}, PadCase{u"A\U0001F600B", 4, u"A?B "},
                      PadCase{u"Jose\u0301", 5, u"José "},
                      // A line break inside a value would split the record.
                      PadCase{u"ACME\r\nLTDA", 10, u"ACME  LTDA"}),
    vediv::testing::numberedBy([](const PadCase &c) { return c.value; }));

class CompletarEsquerdaTest : public ::testing::TestWithParam<PadCase>
{ };

TEST_P(CompletarEsquerdaTest, TrimsThenKeepsTheLastCharactersOrFillsWithZeros)
{
    const PadCase &c = GetParam();
    // A value longer than the width keeps its last characters ("123456" at 4 gives "3456"), and a
    // shorter one is filled with zeros on the left; the last row is the shape of the item record's
    // 14-character amount.
    EXPECT_EQ(TSisOCPArquivo::CompletarEsquerda(c.value, c.width), QStringView(c.expected).toString());
}

INSTANTIATE_TEST_SUITE_P(Cases, CompletarEsquerdaTest,
                         ::testing::Values(PadCase{u"12", 5, u"00012"}, PadCase{u" 12 ", 5, u"00012"},
                                           PadCase{u"123456", 4, u"3456"}, PadCase{u"1234", 4, u"1234"},
                                           PadCase{u"", 3, u"000"}, PadCase{u"1234,57", 14, u"00000001234,57"}),
                         vediv::testing::numberedBy([](const PadCase &c) { return c.value; }));

struct TextCase
{
    const char16_t *value;
    const char16_t *expected;
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << '"' << QStringView(c.value).toString().toStdString() << '"';
}

class LimparAspasTest : public ::testing::TestWithParam<TextCase>
{ };

TEST_P(LimparAspasTest, TurnsQuotesIntoBlanksAndTrims)
{
    const TextCase &c = GetParam();
    // Every single or double quote turns into one blank before the trim, so "a''\"b" becomes "a",
    // three blanks, "b", while quotes at the ends vanish with the trim.
    EXPECT_EQ(TSisOCPArquivo::LimparAspas(c.value), QStringView(c.expected).toString());
}

INSTANTIATE_TEST_SUITE_P(Cases, LimparAspasTest,
                         ::testing::Values(TextCase{u"Santa Bárbara d'Oeste", u"Santa Bárbara d Oeste"},
                                           TextCase{u"\"Boa Obra\" Ltda", u"Boa Obra  Ltda"}, TextCase{u" 'x' ", u"x"},
                                           TextCase{u"a''\"b", u"a   b"},
                                           // Quotes once encoded: the code page has no fullwidth ones.
                                           TextCase{u"Santa B\u00e1rbara d\uFF07Oeste", u"Santa B\u00e1rbara d Oeste"},
                                           TextCase{u"\uFF02Boa Obra\uFF02", u"Boa Obra"}, TextCase{u"", u""}),
                         vediv::testing::numberedBy([](const TextCase &c) { return c.value; }));

class CodigoCategoriaTest : public ::testing::TestWithParam<TextCase>
{ };

TEST_P(CodigoCategoriaTest, TakesTheFirstThirdFifthAndSixthCharacters)
{
    const TextCase &c = GetParam();
    EXPECT_EQ(TSisOCPArquivo::CodigoCategoria(c.value), QStringView(c.expected).toString());
}

INSTANTIATE_TEST_SUITE_P(Cases, CodigoCategoriaTest,
                         ::testing::Values(TextCase{u"3.3.90.39", u"3390"}, TextCase{u"4.4.90.52.00", u"4490"},
                                           TextCase{u"3.3.9", u"339"}, TextCase{u"3.3", u"33"}, TextCase{u"3", u"3"},
                                           TextCase{u"", u""}),
                         vediv::testing::describedBy([](const TextCase &c) { return c.value; }));

// Restores the process-wide date separator a test changed.
class DateSeparatorGuard
{
public:
    // The saved separator is read before the new one is set. formatSettings() is shared by the
    // whole process, so a test that left it changed would alter the date text of every later test.
    explicit DateSeparatorGuard(QChar separator) : m_saved(formatSettings().dateSeparator)
    {
        formatSettings().dateSeparator = separator;
    }
    ~DateSeparatorGuard() { formatSettings().dateSeparator = m_saved; }

private:
    QChar m_saved;
};

TEST(TSisOCPArquivoDateText, IsDayMonthYearOrTenBlanks)
{
    // The date is day/month/year with zero-padded day and month; a default Date and a negative
    // serial both give ten blanks, the same width as a filled date.
    EXPECT_EQ(TSisOCPArquivo::dateText(Date::fromYmd(2026, 3, 5)), QStringLiteral("05/03/2026"));
    EXPECT_EQ(TSisOCPArquivo::dateText(Date()), QString(10, QLatin1Char(' ')));
    EXPECT_EQ(TSisOCPArquivo::dateText(Date::fromSerial(-3)), QString(10, QLatin1Char(' ')));
}

TEST(TSisOCPArquivoDateText, UsesTheUsersDateSeparator)
{
    // The separator is read when dateText is called, so the guard must be in scope around the
    // call.
    DateSeparatorGuard guard(QLatin1Char('-'));
    EXPECT_EQ(TSisOCPArquivo::dateText(Date::fromYmd(2026, 12, 31)), QStringLiteral("31-12-2026"));
}

} // namespace
