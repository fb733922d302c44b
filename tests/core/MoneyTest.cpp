/*
 * Checks Money, an amount held as an integer count of ten-thousandths. It covers rounding from
 * scaled integers and from doubles, exact sums, the two-place texts, and the parsing of database
 * and typed texts. The double test compares against the text Qt writes for each double, over fixed
 * edge values and 600000 seeded random ones.
 */
#include "core/Money.h"

#include <QString>

#include <gtest/gtest.h>

#include <iomanip>
#include <random>
#include <vector>

using vediv::Money;

namespace {

// One fromScaled case: value × 10^scale, and the raw count of ten-thousandths it must give.
struct ScaledCase
{
    std::int64_t value;
    int scale;
    std::int64_t raw;
};

TEST(Money, FromScaledRoundsHalfAwayFromZero)
{
    const ScaledCase cases[] = {
        {123456, -2, 12345600},    // NUMERIC(15,2) 1234.56
        {12345678, -4, 12345678},  // exact scale
        {123456789, -5, 12345679}, // 1234.56789 -> 1234.5679
        {123456785, -5, 12345679}, // half rounds away from zero
        {-123456785, -5, -12345679}, {123456784, -5, 12345678}, {-5, -5, -1}, {42, 0, 420000}, {7, 1, 700000},
    };
    // With scale −5 the fifth decimal rounds: 1234.56785 gives 12345679, and −0.00005 gives −1,
    // half away from zero.
    for (const auto &c : cases)
        EXPECT_EQ(Money::fromScaled(c.value, c.scale).raw(), c.raw) << c.value << " e" << c.scale;
}

TEST(Money, FromDoubleRoundsTheDecimalValueNotItsBinaryError)
{
    // 1.00005 is stored a little below its decimal value, yet it rounds up as the decimal would.
    EXPECT_EQ(Money::fromDouble(1.00005).raw(), 10001); // binary 1.0000499999...
    EXPECT_EQ(Money::fromDouble(-1.00005).raw(), -10001);
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2).raw(), 3000);
    EXPECT_EQ(Money::fromDouble(80000.0).raw(), 800000000);
    EXPECT_EQ(Money::fromDouble(1234.5678).raw(), 12345678);
    EXPECT_EQ(Money::fromDouble(0.0).raw(), 0);
}

// The amount as Qt writes the double to eight places, rounded at the fourth: what every amount
// read from a DOUBLE PRECISION column has always become.
std::int64_t rawFromQtText(double value)
{
    // Eight places give the digits the rounding needs: four are kept and the fifth decides.
    const QString text = QString::number(value, 'f', 8);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const bool negative = text.startsWith(QLatin1Char('-'));
    // The sign is removed here and put back last, so halves round away from zero on either side.
    const std::int64_t whole = text.mid(negative ? 1 : 0, point - (negative ? 1 : 0)).toLongLong();
    std::int64_t raw = whole * Money::Scale + text.mid(point + 1, 4).toLongLong();
    // point + 5 is the fifth decimal digit, the one after the four taken above.
    if (text.at(point + 5) >= QLatin1Char('5'))
        ++raw;
    return negative ? -raw : raw;
}

TEST(Money, FromDoubleGivesWhatQtsTextGave)
{
    std::vector<double> values = {
        0.0,
        -0.0,
        0.00005,
        -0.00005,
        0.000049999999,
        1.00005,
        0.1 + 0.2,
        99999999.99995,
        1.0 / 512,
        3.0 / 1024,
        1e-9,
        123456789012.3456,
        -123456789012.34565,
        99999999999999.98,
        1e14 - 0.01,
        0.99995,
        9.99995,
        1234.99995,
    };
    // A fixed seed makes the random values the same on every run.
    std::mt19937_64 random(20261214);
    std::uniform_int_distribution<std::int64_t> cents(-10'000'000'000'000, 10'000'000'000'000);
    std::uniform_int_distribution<std::int64_t> tenThousandths(-1'000'000'000'000, 1'000'000'000'000);
    std::uniform_real_distribution<double> anyAmount(-1e9, 1e9);
    for (int i = 0; i < 200'000; ++i) {
        values.push_back(double(cents(random)) / 100);
        // Adding 0.00005 puts these values at or next to a half between ten-thousandths, where the
        // rounding is decided.
        values.push_back(double(tenThousandths(random)) / 10000 + 0.00005);
        values.push_back(anyAmount(random));
    }
    int differences = 0;
    // Only the first ten differences are reported; the count still covers all of them.
    for (const double value : values)
        if (Money::fromDouble(value).raw() != rawFromQtText(value) && ++differences <= 10)
            ADD_FAILURE() << std::setprecision(17) << value << ": " << Money::fromDouble(value).raw() << " against "
                          << rawFromQtText(value);
    EXPECT_EQ(differences, 0);
}

TEST(Money, SumsAreExact)
{
    Money total;
    for (int i = 0; i < 1000; ++i)
        total += Money::fromDouble(0.01);
    // Integer raw values add exactly: 1000 × 0.01 is 10 units with no drift.
    EXPECT_EQ(total, Money::fromUnits(10));
}

TEST(Money, TextForms)
{
    struct Case
    {
        std::int64_t raw;
        const char16_t *comma;
        const char16_t *grouped;
    };
    const Case cases[] = {
        {0, u"0,00", u"0,00"},
        {12345678, u"1234,57", u"1.234,57"},
        {12345000, u"1234,50", u"1.234,50"},
        {12345, u"1,23", u"1,23"},
        {12350, u"1,24", u"1,24"},
        {-12350, u"-1,24", u"-1,24"},
        {-49, u"0,00", u"0,00"}, // rounds to zero cents: no "-0,00"
        {1234567890120000, u"123456789012,00", u"123.456.789.012,00"},
        {1000000000, u"100000,00", u"100.000,00"},
    };
    // toFixed2 rounds to cents half away from zero: 1.2345 gives 1,23 but 1.2350 gives 1,24, and
    // −0.0049 gives 0,00 with no sign.
    for (const auto &c : cases) {
        const Money m = Money::fromRaw(c.raw);
        EXPECT_EQ(m.toFixed2(u','), QString::fromUtf16(c.comma)) << c.raw;
        // toGrouped2 puts the second separator after every three digits of the whole part.
        EXPECT_EQ(m.toGrouped2(u',', u'.'), QString::fromUtf16(c.grouped)) << c.raw;
    }
    EXPECT_EQ(Money::fromRaw(12345000).toFixed2(u'.'), QStringLiteral("1234.50"));
}

TEST(Money, ParseAcceptsCommaOrPoint)
{
    struct Case
    {
        const char16_t *text;
        std::optional<std::int64_t> raw;
    };
    const Case cases[] = {
        {u"80000", 800000000},   {u"80000,00", 800000000},
        {u"80000.5", 800005000}, {u" -12,3456 ", -123456},
        {u"0,00005", 1},         {u"1,5,0", std::nullopt},
        {u"", std::nullopt},     {u",", std::nullopt},
        {u"12a", std::nullopt},  {u"99999999999999999999", std::nullopt},
    };
    for (const auto &c : cases) {
        // Either a comma or a point is the decimal mark, and beyond four decimals the value
        // rounds, so 0,00005 gives 1. A text that overflows or has two marks is refused.
        const auto parsed = Money::parse(QString::fromUtf16(c.text));
        ASSERT_EQ(parsed.has_value(), c.raw.has_value()) << QString::fromUtf16(c.text).toStdString();
        if (parsed) {
            EXPECT_EQ(parsed->raw(), *c.raw);
        }
    }
}

// What a person types: a point and exactly three digits, with no comma, may be thousands or
// decimals, so it is refused rather than read as cents.
TEST(MoneyTest, TypedAmountRefusesAPointBeforeExactlyThreeDigits)
{
    using Kind = Money::TypedAmount;
    struct Case
    {
        const char16_t *text;
        Kind kind;
        std::optional<std::int64_t> raw;
    };
    const Case cases[] = {
        {u"80.000", Kind::Ambiguous, std::nullopt},   {u"1.500", Kind::Ambiguous, std::nullopt},
        {u" -2.250 ", Kind::Ambiguous, std::nullopt}, {u"80000", Kind::Valid, 800000000},
        {u"80000,000", Kind::Valid, 800000000},       {u"80000.5", Kind::Valid, 800005000},
        {u"80000.50", Kind::Valid, 800005000},        {u"1.5000", Kind::Valid, 15000},
        {u"80.000,00", Kind::Invalid, std::nullopt},  {u"oitenta", Kind::Invalid, std::nullopt},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        // Only Valid texts parse. A point followed by exactly three digits is Ambiguous, and a
        // point with a comma is Invalid. Four digits after a point, or three after a comma, are
        // read as decimals.
        EXPECT_EQ(Money::checkTyped(text), c.kind) << text.toStdString();
        const auto parsed = Money::parseTyped(text);
        ASSERT_EQ(parsed.has_value(), c.raw.has_value()) << text.toStdString();
        if (parsed) {
            EXPECT_EQ(parsed->raw(), *c.raw);
        }
    }
    // The database's own texts still read as they always did.
    EXPECT_EQ(Money::parse(u"1.500")->raw(), 15000);
}

} // namespace
