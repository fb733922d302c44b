#pragma once

#include "db/PathEnvironment.h"
#include "ordemcronologica/PortalTransparencia.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vediv {
class ICommandHost;
}

namespace vediv::services {

// The transparency site of the chronological order of payments (art. 141, § 3º, Lei 14.133/2021) as
// the window's Anexos row and vediv-cli portal build it: each year read from its own database of the
// installation ("QALO" + ano + ".FDB" in that year's folder), a year without one shown as such.
class PortalPublicacao
{
public:
    // One year of the site: its months published, or why it has no data.
    struct Ano
    {
        int Ano = 0;
        int Meses = 0;
        QString Motivo; // empty: the year has data
    };
    struct Resultado
    {
        QString Pasta; // the site's folder, absolute
        std::vector<Ano> Anos;
    };

    // Builds the site of the years `primeiro` to `ultimo` in `destino`, which is replaced whole only
    // at the end: a failure or a stop request (OperationCancelled, checked before each year and
    // month) leaves the earlier site as it was. Months not begun yet are not published; the month
    // under way is, marked partial. `anoPronto` hears each year once it is done. The host hears what
    // the connections' before-connect step has to say. Throws vediv::Exception (a database of
    // another year, a wrong Param.ini value) and vediv::EFileError (a folder that cannot be written).
    static Resultado Gerar(const db::PathEnvironment &environment, const QString &destino, int primeiro, int ultimo,
                           ICommandHost &host, const ordemcronologica::PortalTransparencia::GravarPdf &gravarPdf,
                           const std::function<void(const Ano &)> &anoPronto = {});

    // "ano" of the program folder's settings file as a year; none when it is no year.
    static std::optional<int> AnoDaConfiguracao(const db::PathEnvironment &environment);
};

} // namespace vediv::services
