#include "sisadi/AnexoIPlanilha.h"

#include "core/Exceptions.h"

namespace vediv::sisadi {

AnexoIPlanilhaExporter makeAnexoIPlanilhaExporter()
{
    return [](const TAnexoIPlanilhaPedido &) {
        throw Exception(QStringLiteral("Exportação para a planilha indisponível nesta instalação."));
    };
}

} // namespace vediv::sisadi
