/*
 * Checks Exercicio, which keeps a year text exactly as typed and reads a number from it only when
 * the whole trimmed text is an integer. It also covers an inclusive range check and a check of the
 * entity's year that throws.
 */
#include "core/Exercicio.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>

using vediv::Exercicio;

TEST(Exercicio, TheNumberIsTheWholeTextAndTheTextStaysAsTyped)
{
    const struct
    {
        const char16_t *texto;
        std::optional<int> numero;
    } cases[] = {{u"2026", 2026},
                 {u" 2024 ", 2024},
                 {u"1", 1},
                 {u"0", 0},
                 {u"", std::nullopt},
                 {u"20x6", std::nullopt},
                 {u"dois mil", std::nullopt},
                 {u"2026.0", std::nullopt}};
    // "2026.0" is refused although its value is whole: the text itself must be an integer.
    for (const auto &c : cases) {
        const Exercicio ano(QString::fromUtf16(c.texto));
        EXPECT_EQ(ano.texto(), QString::fromUtf16(c.texto));
        EXPECT_EQ(ano.numero(), c.numero) << QString::fromUtf16(c.texto).toStdString();
        // numeroOu gives the fallback exactly where numero is empty.
        EXPECT_EQ(ano.numeroOu(2026), c.numero.value_or(2026));
    }
}

TEST(Exercicio, EachCheckKeepsItsOwnRange)
{
    const struct
    {
        const char16_t *texto;
        int primeiro;
        int ultimo;
        std::optional<int> numero;
    } cases[] = {{u"1900", 1900, 2100, 1900},
                 {u"2100", 1900, 2100, 2100},
                 {u"1899", 1900, 2100, std::nullopt},
                 {u"2101", 1900, 2100, std::nullopt},
                 {u"1", 1, 9999, 1},
                 {u"9999", 1, 9999, 9999},
                 {u"0", 1, 9999, std::nullopt},
                 {u"10000", 1, 9999, std::nullopt},
                 {u"x", 1, 9999, std::nullopt}};
    // Both bounds count as in range: 1900 and 2100 pass for 1900 to 2100, while 1899 and 2101 do
    // not.
    for (const auto &c : cases)
        EXPECT_EQ(Exercicio(QString::fromUtf16(c.texto)).numeroEntre(c.primeiro, c.ultimo), c.numero)
            << QString::fromUtf16(c.texto).toStdString();
}

TEST(Exercicio, TheEntityYearIsAYearFromOneTo9999OrSaysWhatToCorrect)
{
    EXPECT_EQ(Exercicio::doCadastroDaEntidade(QStringLiteral("2026")), 2026);
    EXPECT_EQ(Exercicio::doCadastroDaEntidade(QStringLiteral("9999")), 9999);
    EXPECT_EQ(Exercicio::doCadastroDaEntidade(QStringLiteral(" 1 ")), 1);
    // Each bad text, the empty one included, throws vediv::Exception whose message quotes the text
    // as given and puts a carriage return before what to do.
    for (const QString &bad : {QString(), QStringLiteral("0"), QStringLiteral("10000"), QStringLiteral("20x6")}) {
        try {
            Exercicio::doCadastroDaEntidade(bad);
            ADD_FAILURE() << "accepted " << qPrintable(bad);
        } catch (const vediv::Exception &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("O exercício do cadastro da entidade (campo MEXER) não é um ano válido: \"") + bad
                          + QStringLiteral("\".\rCorrija o cadastro da entidade e tente novamente."));
        }
    }
}
