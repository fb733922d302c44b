#include "shell/AnnexIWorkbookExport.h"

#include "core/Exceptions.h"

#ifdef VEDIV_WITH_OFFICE
#include "office/AnexoIPlanilhaExporter.h"
#endif

namespace vediv::shell {

sisadi::AnexoIPlanilhaExporter annexIWorkbookExporter()
{
#ifdef VEDIV_WITH_OFFICE
    return office::makeAnexoIPlanilhaExporter(true);
#else
    return [](const sisadi::TAnexoIPlanilhaPedido &) {
        throw Exception(QStringLiteral("Exportação para a planilha indisponível nesta instalação."));
    };
#endif
}

} // namespace vediv::shell
