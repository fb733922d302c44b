/*
 * Checks the code page encoder in both directions. It covers which characters become single bytes,
 * how characters outside the page are replaced, and that decoding all 256 bytes and encoding again
 * gives the same bytes. It also checks what asWritten reports back for each character.
 */
#include "core/Cp1252.h"

#include <gtest/gtest.h>

namespace cp1252 = vediv::cp1252;

TEST(Cp1252, EncodesPortugueseAndTheHighRange)
{
    EXPECT_EQ(cp1252::encode(u"Não vinculado"), QByteArray("N\xE3o vinculado"));
    EXPECT_EQ(cp1252::encode(u"Licitação"), QByteArray("Licita\xE7\xE3o"));
    EXPECT_EQ(cp1252::encode(u"€ “x” – Nº"), QByteArray("\x80 \x93x\x94 \x96 N\xBA"));
}

// A character outside the code page falls back to its decomposed base letter when it has one, and
// to '?' otherwise. canEncode is still false for such a character even when the fallback produces
// a letter.
TEST(Cp1252, CharactersOutsideTheCodePage)
{
    EXPECT_EQ(cp1252::encode(u"Łódź"), QByteArray("?\xF3"
                                                  "dz")); // ź decomposes to z; Ł has no decomposition
    EXPECT_EQ(cp1252::encode(u"ő"), QByteArray("o"));
    EXPECT_EQ(cp1252::encode(u"日本"), QByteArray("??"));
    // The emoji takes two UTF-16 units but yields a single '?'.
    EXPECT_EQ(cp1252::encode(QString::fromUcs4(U"a\U0001F600b")),
              QByteArray("a?b")); // one '?' per character, not per unit
    EXPECT_FALSE(cp1252::canEncode(u"ő"));
    EXPECT_TRUE(cp1252::canEncode(u"São Paulo €"));
}

TEST(Cp1252, DecodeIsTheInverseOnEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString decoded = cp1252::decode(all);
    // Every byte, 0x81 included, must decode to exactly one character, so that encoding the result
    // gives back all 256 bytes.
    ASSERT_EQ(decoded.size(), 256);
    EXPECT_EQ(decoded.at(0x80), QChar(0x20AC));
    EXPECT_EQ(decoded.at(0x81), QChar(0x81));
    EXPECT_EQ(cp1252::encode(decoded), all);
}

// What a field rule must look at: the encoder's best fit turns these into the very separators the
// rules blank.
TEST(Cp1252, AsWrittenShowsWhatTheEncoderMakesOfEachCharacter)
{
    // asWritten gives the text after the encoder's best fit. Lookalike commas and quotes therefore
    // come back as the plain characters the field rules look for, and unmappable ones come back as
    // '?'.
    EXPECT_EQ(vediv::cp1252::asWritten(u"Silva\uFF0C Jos\u00e9"), QStringLiteral("Silva, Jos\u00e9"));
    EXPECT_EQ(vediv::cp1252::asWritten(u"a\uFE50b\uFE10c"), QStringLiteral("a,b,c"));
    EXPECT_EQ(vediv::cp1252::asWritten(u"d\uFF07Oeste \uFF02x\uFF02"), QStringLiteral("d'Oeste \"x\""));
    EXPECT_EQ(vediv::cp1252::asWritten(u"\u0141\u00f3d\u017a \u20ac"), QStringLiteral("?\u00f3dz \u20ac"));
    EXPECT_EQ(vediv::cp1252::asWritten(u"Pra\u00e7a"), QStringLiteral("Pra\u00e7a"));
}
