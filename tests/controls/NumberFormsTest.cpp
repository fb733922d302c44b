/*
 * Checks how NumberForms reads typed numbers into doubles and exact Money, and how it writes
 * numbers back in fixed, grouped and plain forms. All tests but the last use the default
 * process-wide FormatSettings, with a decimal comma and a thousand dot. The last test swaps those
 * separators and then restores the saved settings, and the other tests depend on that restore.
 */
#include "ControlsTestSupport.h"

#include "controls/NumberForms.h"
#include "core/FormatSettings.h"

using vediv::Money;
using vediv::controls::NumberForms;

namespace {

// Only a leading minus counts as a sign: "12-3" drops the dash and reads as 123, and " -12" reads
// as 12 because the space comes first. Thousand dots are dropped, and commas after the first are
// dropped too, so "1,2,3" becomes 1.23.
TEST(NumberFormsTest, TextToValueKeepsDigitsAndTheFirstSeparator)
{
    const struct
    {
        const char16_t *text;
        double value;
    } cases[] = {
        {u"", 0.0},
        {u"-", 0.0},
        {u"1.234,56", 1234.56},
        {u"12-3", 123.0},
        {u"-12", -12.0},
        {u" -12", 12.0},
        {u"80000,00", 80000.0},
        {u"0,5", 0.5},
        {u",", 0.0},
        {u"-,", 0.0},
        {u"1,2,3", 1.23},
        {u"abc", 0.0},
        {u"-0,01", -0.01},
        {u"80.000,01", 80000.01},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(NumberForms::TextToValue(QString::fromUtf16(c.text)), c.value)
            << QString::fromUtf16(c.text).toStdString();
}

// Money keeps four decimal places in raw, so 80000,01 becomes 800000100. A fifth place rounds half
// up: "0,00005" gives 1 and "1,23456" gives 12346. Empty or sign-only text reads as zero rather
// than failing.
TEST(NumberFormsTest, MoneyReadingIsExact)
{
    const struct
    {
        const char16_t *text;
        std::int64_t raw;
    } cases[] = {
        {u"80000,01", 800000100},
        {u"80.000,01", 800000100},
        {u"-12,5", -125000},
        {u" -12", 120000},
        {u"", 0},
        {u"-", 0},
        {u"0,00005", 1},
        {u"1,23456", 12346},
    };
    for (const auto &c : cases) {
        const std::optional<Money> amount = NumberForms::textToMoney(QString::fromUtf16(c.text));
        ASSERT_TRUE(amount.has_value()) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(amount->raw(), c.raw) << QString::fromUtf16(c.text).toStdString();
    }
    // Twenty digits do not fit the raw integer, so the result is empty.
    EXPECT_FALSE(NumberForms::textToMoney(QStringLiteral("99999999999999999999")).has_value());
}

// The four-place raw value is rounded to the given places, with halves going away from zero. At
// two places 1,2345 becomes 1,23, 1,2350 becomes 1,24 and -1,2350 becomes -1,24. At zero places
// 1,5 becomes 2, and at four places nothing changes.
TEST(NumberFormsTest, RoundsMoneyToTheFieldsPlaces)
{
    EXPECT_EQ(NumberForms::roundMoney(Money::fromRaw(12345), 2).raw(), 12300);
    EXPECT_EQ(NumberForms::roundMoney(Money::fromRaw(12350), 2).raw(), 12400);
    EXPECT_EQ(NumberForms::roundMoney(Money::fromRaw(-12350), 2).raw(), -12400);
    EXPECT_EQ(NumberForms::roundMoney(Money::fromRaw(15000), 0).raw(), 20000);
    EXPECT_EQ(NumberForms::roundMoney(Money::fromRaw(12345), 4).raw(), 12345);
}

// 1.005, whose nearest double lies just below the half, still gives 1,01. A result that rounds to
// zero loses its minus sign, as -0.004 shows. A carry can add a digit, so 999.995 becomes 1000,00,
// and grouping then inserts a new dot.
TEST(NumberFormsTest, WrittenForms)
{
    const struct
    {
        double value;
        int decimals;
        const char16_t *fixed;
        const char16_t *grouped;
    } cases[] = {
        {80000.0, 2, u"80000,00", u"80.000,00"},
        {1234567.891, 2, u"1234567,89", u"1.234.567,89"},
        {-1234.5, 2, u"-1234,50", u"-1.234,50"},
        {0.125, 2, u"0,13", u"0,13"},
        {1.005, 2, u"1,01", u"1,01"},
        {-0.004, 2, u"0,00", u"0,00"},
        {999.995, 2, u"1000,00", u"1.000,00"},
        {12.5, 0, u"13", u"13"},
        {0.0, 4, u"0,0000", u"0,0000"},
        {123.0, 0, u"123", u"123"},
        {1e15, 2, u"1000000000000000,00", u"1.000.000.000.000.000,00"},
        {0.000049, 4, u"0,0000", u"0,0000"},
        {0.00005, 4, u"0,0001", u"0,0001"},
        {0.000001, 4, u"0,0000", u"0,0000"},
        {9.5, 0, u"10", u"10"},
        {0.30000000000000004, 15, u"0,300000000000000", u"0,300000000000000"},
        {0.12345678901234568, 16, u"0,1234567890123457", u"0,1234567890123457"},
        {0.9999999999999999, 15, u"1,000000000000000", u"1,000000000000000"},
        {123456789012345.67, 1, u"123456789012345,7", u"123.456.789.012.345,7"},
        {-99999999999999.98, 1, u"-100000000000000,0", u"-100.000.000.000.000,0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(NumberForms::fixedForm(c.value, c.decimals), QString::fromUtf16(c.fixed));
        EXPECT_EQ(NumberForms::groupedForm(c.value, c.decimals), QString::fromUtf16(c.grouped));
    }
}

// plainForm writes at most fifteen significant digits and cuts trailing zeros. So 0.1+0.2 prints
// as 0,3 and a third prints as fifteen threes, while 1e15 switches to exponent form.
TEST(NumberFormsTest, PlainForm)
{
    const struct
    {
        double value;
        const char16_t *plain;
    } cases[] = {
        {80000.0, u"80000"},
        {80005.0, u"80005"},
        {0.1 + 0.2, u"0,3"},
        {-12.5, u"-12,5"},
        {1e15, u"1E15"},
        {0.0, u"0"},
        {1.0 / 3.0, u"0,333333333333333"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberForms::plainForm(c.value), QString::fromUtf16(c.plain)) << c.value;
}

TEST(NumberFormsTest, SeparatorsComeFromTheProcessWideSettings)
{
    vediv::FormatSettings &settings = vediv::formatSettings();
    // The settings are shared by the whole process, so they are saved first and written back at
    // the end; the other tests expect the comma default.
    const vediv::FormatSettings saved = settings;
    settings.decimalSeparator = QLatin1Char('.');
    settings.thousandSeparator = QLatin1Char(',');
    EXPECT_EQ(NumberForms::fixedForm(80000.0, 2), QStringLiteral("80000.00"));
    EXPECT_EQ(NumberForms::groupedForm(80000.0, 2), QStringLiteral("80,000.00"));
    EXPECT_EQ(NumberForms::plainForm(12.5), QStringLiteral("12.5"));
    // With the separators swapped, the comma in "1,234.56" is a thousand separator and the dot is
    // the decimal one.
    EXPECT_DOUBLE_EQ(NumberForms::TextToValue(QStringLiteral("1,234.56")), 1234.56);
    EXPECT_EQ(NumberForms::textToMoney(QStringLiteral("1,234.56"))->raw(), 12345600);
    settings = saved;
}

} // namespace
