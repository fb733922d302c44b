#pragma once

#include "ordemcronologica/OrdemCronologicaMes.h"

class QWidget;

namespace vediv {
class IDialogs;
}

namespace vediv::shell {

class IFilePickers;

// The window's way of showing the month's chronological order of payments (RelatorioPreview): the
// print preview from which the clerk prints, plus "Salvar PDF", "Salvar CSV" (with the
// datapackage.json beside it) and "Salvar JSON" for the transparency portal. Returns when the clerk
// closes it.
class OrdemCronologicaPreview
{
public:
    static constexpr const char16_t *SalvarPdfTexto = u"Salvar PDF";
    static constexpr const char16_t *SalvarCsvTexto = u"Salvar CSV";
    static constexpr const char16_t *SalvarJsonTexto = u"Salvar JSON";

    static void mostrar(QWidget *parent, const ordemcronologica::TOrdemCronologicaMes &dados, IDialogs &boxes,
                        IFilePickers &pickers);
};

} // namespace vediv::shell
