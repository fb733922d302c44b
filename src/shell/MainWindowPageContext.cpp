#include "shell/MainWindowPageContext.h"

#include "core/Exceptions.h"

namespace vediv::shell {

db::EntityValues MainWindowPageContext::readEntity() const
{
    if (!services.readEntity)
        throw EDatabaseError(QStringLiteral(
            "Não foi possível ler o cadastro da entidade (CADCLI): o banco de dados não está conectado."));
    return services.readEntity();
}

} // namespace vediv::shell
