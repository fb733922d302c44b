/*
 * Ready-made parameters and items for tests that build SisOCP lines without reading the database.
 * secondSemester2026 starts from CriarPadrao and changes only the semester, its date range and the
 * two names. paidItem returns a new item owned by the caller, and it reuses the commitment number
 * as the process number.
 */
#pragma once

#include "core/Date.h"
#include "core/Money.h"
#include "sisocp/SisOCPItem.h"
#include "sisocp/SisOCPParametros.h"

#include <QString>

#include <memory>

namespace vediv::sisocp::test {

// Second semester of 2026, as the command fills the parameters.
inline TSisOCPParametros secondSemester2026()
{
    TSisOCPParametros p = TSisOCPParametros::CriarPadrao();
    // Semestre counts from zero, so 1 is the second half of the year and pairs with the July to
    // December range below. The defaults test shows 0 with January to June.
    p.Semestre = 1;
    p.DataInicial = Date::fromYmd(2026, 7, 1);
    p.DataFinal = Date::fromYmd(2026, 12, 31);
    p.OrgaoNome = QStringLiteral("Prefeitura Municipal de Santa Bárbara d'Oeste");
    p.PrefeitoNome = QStringLiteral("João D'Ávila");
    return p;
}

// A paid item of a free current-expense group with every field the file needs filled the way
// the service fills it.
inline std::unique_ptr<TSisOCPItem> paidItem(int nempg)
{
    auto item = std::make_unique<TSisOCPItem>();
    item->TI = 1;
    item->VI = QStringLiteral("N");
    item->Recurso = QStringLiteral("R");
    item->Licit = QStringLiteral("PREGAO PRESENCIAL");
    // The process is the commitment number as text, so paidItem(57) carries "57". That is the same
    // value ResolverNumeroProcesso falls back to when no process number is filled.
    item->Proc = QString::number(nempg);
    item->Balco = QStringLiteral("01.110");
    item->Nome = QStringLiteral("Papelaria Central Ltda");
    item->Insmf = QStringLiteral("12.345.678/0001-95");
    // Cnpj holds the same fourteen digits as Insmf, without the dots, slash and dash.
    item->Cnpj = QStringLiteral("12345678000195");
    item->Nempg = nempg;
    item->Datae = Date::fromYmd(2026, 7, 3);
    item->Vadem = Money::fromUnits(15000);
    item->Venci = Date::fromYmd(2026, 8, 2);
    item->DtPag = Date::fromYmd(2026, 8, 1);
    item->Catec = QStringLiteral("3.3.90.39");
    item->Documento = QStringLiteral("NOTA FISCAL");
    item->Documento2 = QStringLiteral("0000001234");
    // Parcela and Pagamento are given already padded with trailing spaces, as fixed-width text.
    item->Parcela = QStringLiteral("1               ");
    item->DataPagamento = QStringLiteral("01/08/2026");
    item->Pagamento = QStringLiteral("   ");
    item->Tipo = QStringLiteral("Licitação");
    return item;
}

} // namespace vediv::sisocp::test
