/*
 * Produces a reproducible stream of random Failure values for the randomized test, with a seeded
 * 64-bit Mersenne Twister driving every choice. next picks a kind, a status code and zero to eight
 * text pieces. piece mixes the rules' own fragments with random code units and long runs of one
 * character. The fragment list is public, so next can also return one exact fragment as the whole
 * text.
 */
#pragma once

#include "errors/ErrorTranslation.h"

#include <QString>

#include <array>
#include <random>

namespace vediv::errors::test {

// Failures built from the fragments the handler's rules look for, in any order and number, with
// blanks, line breaks, apostrophes, stray characters (lone surrogates among them) and long runs
// between them: texts that reach every rule and every out-of-range position of its pieces.
class FailureTextGenerator
{
public:
    // The same seed gives the same sequence with one standard library; the standard does not fix
    // uniform_int_distribution's output, so another library may produce a different sequence.
    explicit FailureTextGenerator(std::uint64_t seed) : m_random(seed) { }

    Failure next()
    {
        Failure f;
        // Casts 0 to 5 straight to FailureKind, so the enum's first six values are the ones
        // exercised.
        f.kind = static_cast<FailureKind>(pick(6));
        f.statusCode = pickCode();
        // Zero to eight pieces; zero leaves the text empty, which the empty-text rules need.
        const int count = int(pick(9));
        // One time in 27 (1/9 × 1/3) the text is exactly one fragment, so rules that need the
        // whole text to match, such as exact Key violation, get reached. Otherwise a count of 1
        // yields one random piece.
        if (count == 1 && pick(3) == 0) {
            f.text = QString::fromUtf16(fragments()[pick(fragments().size())]);
            return f;
        }
        for (int i = 0; i < count; ++i)
            f.text += piece();
        return f;
    }

    // The array size must equal the number of literals; with fewer, the tail entries would be null
    // pointers that pick could return.
    static const std::array<const char16_t *, 52> &fragments()
    {
        static const std::array<const char16_t *, 52> list = {u"Field",
                                                              u"Field:",
                                                              u"Field: ",
                                                              u"Field '",
                                                              u"'",
                                                              u"''",
                                                              u"must have a value",
                                                              u"The allowed range is",
                                                              u"to",
                                                              u" to ",
                                                              u"is not a valid value for field",
                                                              u"is not a valid value for field '",
                                                              u"UNKNOWN",
                                                              u"unknown",
                                                              u"Table unknown",
                                                              u"Table unknown\n",
                                                              u"Column unknown",
                                                              u"column unknown\n",
                                                              u"not found",
                                                              u"NOT FOUND",
                                                              u"is not of the expected type",
                                                              u"Key violation",
                                                              u"Key violation.",
                                                              u"Master has detail records. Cannot delete or modify.",
                                                              u"a valid date",
                                                              u"Record locked by another user",
                                                              u"Record/Key deleted",
                                                              u"Field value required",
                                                              u"Cannot perform this operation on a closed dataset",
                                                              u"There is no default printer currently selected",
                                                              u"Table does not exist",
                                                              u"File:",
                                                              u"File: ",
                                                              u"Dataset not in edit or insert mode",
                                                              u"Cannot focus a disable",
                                                              u"empty dataset",
                                                              u"Circular datalinks are not",
                                                              u"is not a valid floating point",
                                                              u"Invalid input value.",
                                                              u"unable to complete",
                                                              u"UNABLE TO COMPLETE",
                                                              u"Unable to complete network request",
                                                              u"cannot load vendor library",
                                                              u"Cannot Load Vendor Library",
                                                              u"architecture",
                                                              u"PercConsumo",
                                                              u"PercPerda",
                                                              u"\n",
                                                              u"\r",
                                                              u" ",
                                                              u"150",
                                                              u"DS: "};
        return list;
    }

private:
    // Uniform in 0 to n-1; every call here passes n of at least 1.
    std::uint64_t pick(std::uint64_t n) { return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(m_random); }

    long pickCode()
    {
        // 27 real codes, 0 included, each chosen with probability 1/28; the trailing -1 is a
        // marker, not a code.
        static const long codes[] = {0,         335544321, 335544324, 335544346, 335544363, 335544375, 335544402,
                                     335544404, 335544415, 335544451, 335544466, 335544472, 335544517, 335544531,
                                     335544665, 335544676, 335544706, 335544721, 335544722, 335544726, 335544741,
                                     335544751, 335544752, 335544753, 335544754, 335544755, 335544756, -1};
        const long code = codes[pick(std::size(codes))];
        // The marker is replaced by a full random 64-bit draw converted to long, so codes outside
        // the table, negative ones included, also occur.
        return code == -1 ? long(m_random()) : code;
    }

    QString piece()
    {
        // Seven chances in ten give a fragment; one chance each gives any code unit, an ASCII
        // character, or a run of one repeated character.
        switch (pick(10)) {
        case 0:
            return QString(QChar(char16_t(pick(0x10000)))); // any code unit, lone surrogates included
        case 1:
            return QString(QChar(char16_t(pick(128))));
        case 2:
            // Runs use one of seven characters, since pick(7) never reaches the literal's
            // terminator. One run in three is up to 24999 long, enough to exceed the
            // 19999-character cut on column names; the rest are under 40.
            return QString(qsizetype(pick(3) == 0 ? pick(25000) : pick(40)), QChar(u"xX '\n\r0"[pick(7)]));
        default:
            return QString::fromUtf16(fragments()[pick(fragments().size())]);
        }
    }

    std::mt19937_64 m_random;
};

} // namespace vediv::errors::test
