/*
 * Checks NomeProprio's word capitalisation against a table of inputs, printing the input of any
 * case that fails.
 */
#include "sisadi/NomeProprio.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

using vediv::sisadi::NomeProprio;

namespace {

struct Caso
{
    const char16_t *texto;
    const char16_t *esperado;
};

TEST(NomeProprioTest, CapitalisesEachWordOfTheName)
{
    // Blanks are trimmed and runs of them collapse. A blank is added after a period that something
    // follows, so "S.A." becomes "S. A.". A tab does not start a word, and capitals such as Ç keep
    // their case.
    const Caso casos[] = {
        {u"", u""},
        {u"POSTO CENTRAL DE SERVIÇOS", u"Posto Central De ServiÇos"},
        {u"COMERCIAL S.A.", u"Comercial S. A."},
        {u"EMPRESA  LTDA", u"Empresa Ltda"},
        {u"ÁGUA", u"Água"},
        {u"EMPRESA LTDA.", u"Empresa Ltda."},
        {u"  joão da silva  ", u"João Da Silva"},
        {u"a . b", u"A . B"},
        {u"...", u". . ."},
        {u"   ", u""},
        {u"ME\tLTDA", u"Me\tltda"},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(NomeProprio(QString::fromUtf16(caso.texto)), QString::fromUtf16(caso.esperado))
            << QString::fromUtf16(caso.texto).toStdString();
}

} // namespace
