#include "sisadi/SQLAdiantamentos.h"
#include "sisadi/SisADIItem.h"
#include "sisadi/SisADIParametros.h"
#include "sisadi/SisADIResultado.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vediv;
using namespace vediv::sisadi;

namespace {

TEST(SisADITypesTest, CriarPadraoCoversTheYear2026)
{
    const TSisADIParametros p = TSisADIParametros::CriarPadrao();
    EXPECT_EQ(p.Exercicio, 2026);
    EXPECT_EQ(p.DataInicial, Date::fromYmd(2026, 1, 1));
    EXPECT_EQ(p.DataFinal, Date::fromYmd(2026, 12, 31));
    EXPECT_TRUE(p.OrgaoCodigo.isEmpty());
    EXPECT_TRUE(p.Elaborador.isEmpty());
    EXPECT_TRUE(p.Responsavel.isEmpty());
    EXPECT_TRUE(p.CaminhoArquivo.isEmpty());
}

TEST(SisADITypesTest, NewItemAndResultStartEmpty)
{
    const TSisADIItem item;
    EXPECT_FALSE(item.Valido);
    EXPECT_EQ(item.Numsub, 0);
    EXPECT_FALSE(item.DtPag.isSet());
    EXPECT_FALSE(item.Ate.isSet());
    EXPECT_TRUE(item.Vadem.isZero());

    const TSisADIResultado result;
    EXPECT_FALSE(result.Sucesso);
    EXPECT_EQ(result.TotalRegistros, 0);
    EXPECT_EQ(result.TotalInconsistencias, 0);
    EXPECT_TRUE(result.ValorTotal.isZero());
    EXPECT_TRUE(result.LinhasArquivo().isEmpty());
    EXPECT_TRUE(result.ListaErros().isEmpty());
    EXPECT_TRUE(result.Itens().empty());
}

// Annex I runs the same text; it must stay exactly as the suite sends it, runs of blanks included,
// but for the accountability join, which takes one row per commitment (its latest date) so that an
// advance with several accountability records is not listed once per record.
TEST(SisADITypesTest, AdvancesQueryText)
{
    const QString expected =
        QStringLiteral("select a.pkemp, a.nempg, a.numsub, desfor.nome, desfor.insmf, desfor.inest,        "
                       "a.vapag as vadem, a.dtpag, despes.catec, ad.dtprestacao as ate "
                       "from viewvapag a inner join despes on despes.pkemp = a.pkemp "
                       "left join desfor on despes.codif = desfor.codif "
                       "left join (select pkemp, max(dtprestacao) as dtprestacao from despesad group by pkemp) ad "
                       "on ad.pkemp = despes.pkemp "
                       "where despes.tpem = 'AD'   and a.vapag > 0   and a.dtpag between :DATAI and :DATAF "
                       "order by a.dtpag, a.nempg");
    EXPECT_EQ(SQLAdiantamentos(), expected);
}

TEST(SisADITypesTest, ThePeriodIsTheQuerysOnlyParameter)
{
    static const QRegularExpression parameter(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    QStringList names;
    for (const QRegularExpressionMatch &m : parameter.globalMatch(SQLAdiantamentos()))
        names << m.captured(1);
    EXPECT_EQ(names, (QStringList{QString::fromUtf16(ParametroDataInicial), QString::fromUtf16(ParametroDataFinal)}));
}

} // namespace
