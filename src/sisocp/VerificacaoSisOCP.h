#pragma once

#include "core/Pendencia.h"
#include "sisocp/SisOCPItem.h"
#include "sisocp/SisOCPParametros.h"

#include <optional>

namespace vediv::firebird {
class Database;
}

namespace vediv::sisocp {

// The pre-flight check of the SisOCP file: every payment of a semester that the file would leave
// out or that the court is known to reject, found before anything is written. It runs the
// extraction query alone (no installments, invoices or ordering), so it costs about one more read
// of the semester.
class VerificacaoSisOCP
{
public:
    // The problems of one item as the file would write it. semProcesso: the item had no process
    // number of its own and the fallbacks filled it.
    static void VerificarItem(const TSisOCPItem &AItem, bool semProcesso, Pendencias &ADestino);

    // The items of a run that the file leaves out (no tax-number digit, empty modality), one entry
    // per reason, in file order; and how many items that is.
    static Pendencias ItensForaDoArquivo(const TSisOCPItemList &AItens);
    static int QuantidadeForaDoArquivo(const TSisOCPItemList &AItens);

    // The parameters the generation would use for a semester (index 0 or 1) of the year and a
    // threshold; none when ObterPeriodoSemestre refuses them.
    static std::optional<TSisOCPParametros> Parametros(int AAno, int ASemestreIndex, Money AValorCorte);

    // The whole check of the semester of the parameters (period, threshold, entity filter), in
    // commitment order. Database failures are thrown.
    static Pendencias Verificar(firebird::Database &AConexao, const TSisOCPParametros &AParams);
};

} // namespace vediv::sisocp
