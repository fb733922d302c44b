#pragma once

#include "OrdemCronologicaFixture.h"
#include "db/firebird/Database.h"
#include "ordemcronologica/ClassificacaoContrato.h"
#include "ordemcronologica/FilaPagamentosService.h"
#include "sisocp/SisOCPParametros.h"

#include <optional>

namespace vediv::ordemcronologica::test {

// Company 1's services and goods of source 1500 and a rental commitment with two liquidations.
// On 20/03: services wait as 601 (the first, passed over by 604), 602 (justified), 603 (would pass
// 601; 602 does not count) and 606 (paid only on 25/03: would pass 601 and 603); 604 is paid on
// 15/03 and 605 is liquidated only on 21/03. Goods: 701 and 702 due the same day, both payable.
class FilaFixture : public OrdemCronologicaFixture
{
public:
    explicit FilaFixture(const char *criterio = "V") : OrdemCronologicaFixture(criterio)
    {
        removerItens();
        add({.pk = 601, .nempg = 601, .liquidacao = dia(3, 1), .vencimento = dia(3, 5)});
        add({.pk = 602,
             .nempg = 602,
             .liquidacao = dia(3, 2),
             .vencimento = dia(3, 8),
             .justificativa = "Fornecedor em recuperação judicial (art. 141, § 1º, IV).",
             .dataJustificativa = QDate(2026, 3, 19)});
        add({.pk = 603, .nempg = 603, .liquidacao = dia(3, 3), .vencimento = dia(3, 10)});
        add({.pk = 604, .nempg = 604, .liquidacao = dia(3, 4), .vencimento = dia(3, 25), .pagamento = dia(3, 15)});
        add({.pk = 605, .nempg = 605, .liquidacao = dia(3, 21), .vencimento = dia(3, 6)});
        add({.pk = 606,
             .nempg = 606,
             .liquidacao = dia(3, 5),
             .vencimento = dia(3, 28),
             .pagamento = dia(3, 25),
             .valor = Money::fromScaled(250075, -2)});
        add({.pk = 701, .nempg = 701, .catec = "3.3.90.30", .liquidacao = dia(3, 10), .vencimento = dia(3, 30)});
        add({.pk = 702, .nempg = 702, .catec = "3.3.90.30", .liquidacao = dia(3, 12), .vencimento = dia(3, 30)});
        add({.pk = 801,
             .nempg = 801,
             .codif = 4,
             .catec = "3.3.90.39.10",
             .liquidacao = dia(3, 1),
             .vencimento = dia(3, 15)});
        add({.pk = 802,
             .nempg = 801,
             .codif = 4,
             .catec = "3.3.90.39.10",
             .liquidacao = dia(3, 1),
             .vencimento = dia(3, 16),
             .numliq = 2});
    }

    static QDateTime dia(int mes, int d) { return OrdemCronologicaFixture::dia(mes, d); }
};

// The queues of the fixture's company 1 on a day, with the default kinds of contract.
inline TFilasDoDia filas(firebird::Database &db, Date d, std::optional<int> prazo = std::nullopt)
{
    return TFilaPagamentosService(db, TClassificacaoContrato::CriarPadrao(), prazo)
        .Listar(d, sisocp::TSisOCPParametros::CriarPadrao().FiltroEmpresa);
}

} // namespace vediv::ordemcronologica::test
