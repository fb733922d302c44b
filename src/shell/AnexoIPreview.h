#pragma once

#include "sisadi/AnexoIRelatorioDados.h"

class QWidget;

namespace vediv {
class IDialogs;
}

namespace vediv::shell {

class IFilePickers;

// The window's way of showing the Annex I report (RelatorioPreview): the print preview from which the
// clerk prints, plus "Salvar PDF" for the file attached to the court's submission. Returns when the
// clerk closes it.
class AnexoIPreview
{
public:
    static constexpr const char16_t *SalvarPdfTexto = u"Salvar PDF";

    static void mostrar(QWidget *parent, const sisadi::TAnexoIRelatorioDados &dados, IDialogs &boxes,
                        IFilePickers &pickers);
};

} // namespace vediv::shell
