/*
 * Checks the vediv::text helpers: trimming of blanks and control characters, case folding of a to
 * z only, digit extraction, SQL quoting and integer reading.
 */
#include "core/Text.h"

#include <gtest/gtest.h>

namespace text = vediv::text;

TEST(Text, TrimRemovesBlanksAndControlsOnly)
{
    // Only the ends are trimmed: the \x01 inside stays, and the \x1f at the end goes with the
    // spaces.
    EXPECT_EQ(text::trim(u"\t\r\n  abc \x01 d \x1f "), QStringLiteral("abc \x01 d"));
    EXPECT_EQ(text::trim(u"\u00a0x\u00a0"), QStringLiteral("\u00a0x\u00a0")); // no-break space is not a blank here
    EXPECT_EQ(text::trim(u"   "), QString());
    EXPECT_EQ(text::trimLeft(u"  a "), QStringLiteral("a "));
    EXPECT_EQ(text::trimRight(u"  a "), QStringLiteral("  a"));

    // The QString form gives the same texts, and the value itself when there is nothing to trim.
    for (const QString &value : {QStringLiteral("\t a \n"), QStringLiteral("\x1f"), QStringLiteral("a b"), QString()})
        EXPECT_EQ(text::trim(value), text::trim(QStringView(value)));
    const QString kept = QStringLiteral("a b");
    // With nothing to trim, the QString form returns the same value, sharing its data.
    EXPECT_EQ(text::trim(kept).constData(), kept.constData());
    EXPECT_EQ(text::trimmedView(u" \tx y\r "), u"x y");
    EXPECT_TRUE(text::isBlank(u" \t\r\n\x01"));
    EXPECT_TRUE(text::isBlank(u""));
    // A no-break space keeps the text from being blank.
    EXPECT_FALSE(text::isBlank(u" \u00a0 "));
}

TEST(Text, CaseFoldsOnlyAToZ)
{
    // ç and ã keep their case; only a to z change.
    EXPECT_EQ(text::upperAscii(u"ação São"), QStringLiteral("AçãO SãO"));
    EXPECT_EQ(text::lowerAscii(u"AÇÃO"), QStringLiteral("aÇÃo"));
    EXPECT_TRUE(text::sameTextAscii(u"Nenhum Pgto", u"NENHUM PGTO"));
    EXPECT_FALSE(text::sameTextAscii(u"não", u"NÃO"));
    // Texts of different lengths never match.
    EXPECT_FALSE(text::sameTextAscii(u"ab", u"abc"));
    EXPECT_TRUE(text::containsAscii(u"Dispensa de licitação", u"DISPENSA"));
    // An empty needle counts as found.
    EXPECT_TRUE(text::containsAscii(u"CONVITE", u""));
    EXPECT_FALSE(text::containsAscii(u"DIſPENSA", u"DISPENSA")); // only a to z change case
    EXPECT_FALSE(text::containsAscii(u"DISPENS", u"DISPENSA"));
}

TEST(Text, DigitsAndSqlLiterals)
{
    EXPECT_EQ(text::SomenteDigitos(u"12.345.678/0001-90"), QStringLiteral("12345678000190"));
    EXPECT_EQ(text::SomenteDigitos(u"sem número"), QString());
    // Single quotes are doubled, and the whole text is wrapped in them.
    EXPECT_EQ(text::quotedSql(u"d'Oeste"), QStringLiteral("'d''Oeste'"));
    EXPECT_EQ(text::quotedSql(u""), QStringLiteral("''"));
    int n = 0;
    // toInt accepts surrounding spaces.
    EXPECT_TRUE(text::toInt(u" 2026 ", n));
    EXPECT_EQ(n, 2026);
    EXPECT_FALSE(text::toInt(u"20x6", n));
    // A failed read leaves n as it was.
    EXPECT_EQ(n, 2026);
}

TEST(SomenteDigitos, KeepsTheDigitsOfATaxNumber)
{
    EXPECT_EQ(text::SomenteDigitos(u"12.345.678/0001-95"), QStringLiteral("12345678000195"));
    // Spaces and punctuation go, and only the digits remain.
    EXPECT_EQ(text::SomenteDigitos(u" 123.456.789-09 "), QStringLiteral("12345678909"));
}

TEST(SomenteDigitos, WithoutDigitsGivesAnEmptyText)
{
    EXPECT_TRUE(text::SomenteDigitos(u"ISENTO").isEmpty());
    EXPECT_TRUE(text::SomenteDigitos(u"").isEmpty());
    EXPECT_TRUE(text::SomenteDigitos(u"١٢٣").isEmpty()); // only 0 to 9 count as digits
}
