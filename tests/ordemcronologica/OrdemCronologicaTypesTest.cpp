// The chronological order's own types.
#include "core/Date.h"
#include "core/Money.h"
#include "ordemcronologica/IOrdemCronologicaService.h"
#include "ordemcronologica/OrdemCronoFiltros.h"
#include "ordemcronologica/QuebraResultado.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace vediv;
using namespace vediv::ordemcronologica;

namespace {

// The rules are used through this interface and destroyed through it.
static_assert(std::is_abstract_v<IOrdemCronologicaService> && std::has_virtual_destructor_v<IOrdemCronologicaService>);

// The defaults ask for paid and unpaid items (Situacao 2), with every text filter empty, every
// flag off and a zero limit.
TEST(TOrdemCronoFiltros, CriarPadraoAsksForPaidAndUnpaidWithNothingElseSet)
{
    const TOrdemCronoFiltros f = TOrdemCronoFiltros::CriarPadrao();
    EXPECT_EQ(f.Situacao, 2);
    EXPECT_EQ(f.TipoLista.Index, 0);
    EXPECT_TRUE(f.TipoLista.Text.isEmpty());
    // Iterating over pointers checks each field in place, and one list covers every text filter.
    for (const QString *text : {&f.TipoContrato, &f.FiltraEntidade, &f.FiltraUnidade, &f.DataInicialV, &f.DataFinalV,
                                &f.DataInicialE, &f.DataFinalE,     &f.DataInicialLq, &f.DataFinalLq,  &f.DataInicialPg,
                                &f.DataFinalPg,  &f.Doemp,          &f.EdFonteSTN,    &f.Ediduso,      &f.EdFRG,
                                &f.EdFRC,        &f.EdFonRO,        &f.VinGrupo,      &f.VinCodigo,    &f.EdNome})
        EXPECT_TRUE(text->isEmpty());
    for (bool flag : {f.ChkHistorico, f.ChkVenci, f.ChkJustTexto, f.ChkJustApenas, f.SepararRestosPagar})
        EXPECT_FALSE(flag);
    EXPECT_TRUE(f.AcimaLimite.isZero());
}

// CriarSemQuebra allows payment with an empty reason, while CriarQuebra stores the type, reason
// and permission it is given.
TEST(TQuebraResultado, WithoutBreakPaymentIsAllowed)
{
    const TQuebraResultado r = TQuebraResultado::CriarSemQuebra();
    EXPECT_FALSE(r.Quebra);
    EXPECT_EQ(r.Tipo, TQuebraTipo::qtSemQuebra);
    EXPECT_TRUE(r.Motivo.isEmpty());
    EXPECT_TRUE(r.PermitePagamento);

    const TQuebraResultado q =
        TQuebraResultado::CriarQuebra(TQuebraTipo::qtQuebraPorInfluencia, QStringLiteral("motivo"), false);
    EXPECT_TRUE(q.Quebra);
    EXPECT_EQ(q.Tipo, TQuebraTipo::qtQuebraPorInfluencia);
    EXPECT_EQ(q.Motivo, QStringLiteral("motivo"));
    EXPECT_FALSE(q.PermitePagamento);
}

// Pins the numeric values at 0, 1 and 2, so reordering the enumerators fails this test.
TEST(TQuebraTipo, KeepsTheStoredOrdinals)
{
    EXPECT_EQ(static_cast<int>(TQuebraTipo::qtSemQuebra), 0);
    EXPECT_EQ(static_cast<int>(TQuebraTipo::qtQuebra), 1);
    EXPECT_EQ(static_cast<int>(TQuebraTipo::qtQuebraPorInfluencia), 2);
}

} // namespace
