#pragma once

#include "core/Date.h"
#include "ordemcronologica/ConfigFonteCronoItem.h"
#include "ordemcronologica/FichaConfig.h"
#include "ordemcronologica/OrdemCronoFiltros.h"
#include "ordemcronologica/QuebraResultado.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vediv::ordemcronologica {

// What the system knows about the entity's chronological order of payments: the criterion
// ("V" due date, "I" liquidation order), the listing filters and query, and the break check.
class IOrdemCronologicaService
{
public:
    virtual ~IOrdemCronologicaService() = default;
    IOrdemCronologicaService(const IOrdemCronologicaService &) = delete;
    IOrdemCronologicaService &operator=(const IOrdemCronologicaService &) = delete;

    // CADCLI.LIMITE_CRONO as text; empty when there is no row.
    virtual QString ObterLimiteCrono() = 0;
    // Always "I" or "V".
    virtual QString ObterCronoOrdem() = 0;
    virtual TFichaConfig ObterFichaConfig(const QString &AFicha) = 0;
    // The rows of CONFIG_FONTE_CRONO in the order they come.
    virtual std::vector<TConfigFonteCronoItem> ObterConfiguracoesFonteCrono() = 0;
    // False with AMsgErro set at the first missing or inverted date range; AMsgErro empty on success.
    virtual bool ValidarFiltros(const TOrdemCronoFiltros &AFiltros, QString &AMsgErro) = 0;
    // The complete SELECT of the chronological-order listing.
    virtual QString MontarSQL(const TOrdemCronoFiltros &AFiltros, const QString &ACronoOrdem) = 0;
    // Whether paying the item on AItemDataPg breaks the chronological order.
    virtual TQuebraResultado VerificarQuebraItem(Date AItemVenci, Date AItemDataPg, std::int64_t APkViewLiq) = 0;

protected:
    IOrdemCronologicaService() = default;
};

} // namespace vediv::ordemcronologica
