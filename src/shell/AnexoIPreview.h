#pragma once

#include "sisadi/AnexoIRelatorioDados.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace vediv {
class IDialogs;
}

namespace vediv::shell {

// The window's way of showing the Annex I report: Qt's print preview, maximised and fitted to the
// page width, from which the clerk prints, plus "Salvar PDF" for the file attached to the court's
// submission. Returns when the clerk closes it.
class AnexoIPreview
{
public:
    // Asks where to save the PDF; none when the clerk cancels. Empty: the system's save dialog.
    using PdfPathPicker = std::function<std::optional<QString>(QWidget *parent, const QString &suggested)>;

    static constexpr const char16_t *SalvarPdfTexto = u"Salvar PDF";

    static void mostrar(QWidget *parent, const sisadi::TAnexoIRelatorioDados &dados, IDialogs &boxes,
                        const PdfPathPicker &pickPdfPath);
};

} // namespace vediv::shell
