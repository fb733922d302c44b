/*
 * Checks the Portuguese month names by number and the numbered list built from them.
 */
#include "core/MonthNames.h"

#include <gtest/gtest.h>

using vediv::mesesNumerados;
using vediv::nomeMes;

TEST(MonthNames, NamesMonthsOneToTwelveAndNothingElse)
{
    const struct
    {
        int mes;
        const char16_t *nome;
    } cases[] = {{1, u"Janeiro"},   {2, u"Fevereiro"}, {3, u"Março"},  {4, u"Abril"},    {5, u"Maio"},
                 {6, u"Junho"},     {7, u"Julho"},     {8, u"Agosto"}, {9, u"Setembro"}, {10, u"Outubro"},
                 {11, u"Novembro"}, {12, u"Dezembro"}, {0, u""},       {13, u""},        {-1, u""}};
    // Numbers outside 1 to 12, zero and negatives included, give an empty name.
    for (const auto &c : cases)
        EXPECT_EQ(nomeMes(c.mes), QString::fromUtf16(c.nome)) << c.mes;
}

TEST(MonthNames, NumberedListRunsFromJaneiroToDezembro)
{
    // The list has exactly twelve entries, in month order.
    const QStringList meses = mesesNumerados();
    ASSERT_EQ(meses.size(), 12);
    // Each entry is the two-digit month, then " - ", then its name.
    EXPECT_EQ(meses.front(), QStringLiteral("01 - Janeiro"));
    EXPECT_EQ(meses[2], QStringLiteral("03 - Março"));
    EXPECT_EQ(meses[9], QStringLiteral("10 - Outubro"));
    EXPECT_EQ(meses.back(), QStringLiteral("12 - Dezembro"));
}
