/*
 * Checks the starting state of the SisOCP value types: the defaults CriarPadrao fills in, a
 * default-built item whose fields are all empty, and a result that starts failed and owns its own
 * lists. The static_assert lets the file compile only while the service interface stays abstract
 * and can be deleted through a base pointer.
 */
#include "core/Date.h"
#include "core/Money.h"
#include "sisocp/ISisOCPService.h"
#include "sisocp/SisOCPItem.h"
#include "sisocp/SisOCPParametros.h"
#include "sisocp/SisOCPResultado.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace vediv;
using namespace vediv::sisocp;

namespace {

// The services are used through these interfaces and destroyed through them.
static_assert(std::is_abstract_v<ISisOCPService> && std::has_virtual_destructor_v<ISisOCPService>);

TEST(TSisOCPParametros, CriarPadraoGivesTheFirstSemesterOf2026AndEightThousand)
{
    const TSisOCPParametros p = TSisOCPParametros::CriarPadrao();
    EXPECT_EQ(p.Exercicio, 2026);
    EXPECT_EQ(p.Semestre, 0);
    EXPECT_EQ(p.DataInicial, Date::fromYmd(2026, 1, 1));
    EXPECT_EQ(p.DataFinal, Date::fromYmd(2026, 6, 30));
    // Money keeps four decimal places in raw, so 8000 units times 10 000 gives 80 000 000.
    EXPECT_EQ(p.ValorCorte.raw(), 80000000); // eight thousand, not the window's eighty thousand
    EXPECT_TRUE(p.CaminhoArquivo.isEmpty());
    EXPECT_TRUE(p.OrgaoNome.isEmpty());
    EXPECT_TRUE(p.PrefeitoNome.isEmpty());
    // The default filter keeps only expenses of companies listed in CADCLI.
    EXPECT_EQ(p.FiltroEmpresa, QStringLiteral("DESDIS.EMPRESA IN (SELECT EMPRESA FROM CADCLI)"));
    EXPECT_EQ(p.CronoOrdem, QStringLiteral("V"));
}

TEST(TSisOCPItem, ANewItemHasEveryNumberAndDateZeroAndEveryTextEmpty)
{
    const TSisOCPItem item;
    for (int number : {item.TI, item.SE, item.SEQ, item.Nempg, item.Subem, item.Sub})
        EXPECT_EQ(number, 0);
    EXPECT_EQ(item.PkViewLiq, 0);
    EXPECT_TRUE(item.Vadem.isZero());
    // A date counts as empty only when it is unset and its time of day is also zero ticks.
    for (const DateTime &date : {item.Datae, item.Venci, item.DtPag, item.DtJus, item.DtLiq}) {
        EXPECT_FALSE(date.isSet());
        EXPECT_EQ(date.ticksOfDay(), 0);
    }
    for (const QString *text :
         {&item.Recurso,   &item.VI,        &item.Licit,      &item.NumLic,  &item.Proc,          &item.ProcLic,
          &item.NumLicMod, &item.Balco,     &item.Nome,       &item.Insmf,   &item.Docum,         &item.Catec,
          &item.Pkemp,     &item.Documento, &item.Documento2, &item.Parcela, &item.DataPagamento, &item.Pagamento,
          &item.Tipo,      &item.Cnpj})
        EXPECT_TRUE(text->isEmpty());
    EXPECT_FALSE(item.ErroCnpj);
}

TEST(TSisOCPResultado, StartsFailedAndEmpty)
{
    TSisOCPResultado r;
    EXPECT_FALSE(r.Sucesso);
    EXPECT_TRUE(r.MensagemErro.isEmpty());
    EXPECT_TRUE(r.Itens().empty());
    EXPECT_TRUE(r.LinhasArquivo().isEmpty());
    EXPECT_EQ(r.QtdErrosCnpj, 0);
    EXPECT_EQ(r.QtdFallbackProcesso, 0);

    // The lists are the result's own; filling them through the accessors keeps them in place.
    const TSisOCPItemList *items = &r.Itens();
    r.Itens().push_back(std::make_unique<TSisOCPItem>());
    r.LinhasArquivo() << QStringLiteral("1");
    EXPECT_EQ(&r.Itens(), items);
    EXPECT_EQ(r.Itens().size(), 1u);
    EXPECT_EQ(r.LinhasArquivo().size(), 1);
}

} // namespace
