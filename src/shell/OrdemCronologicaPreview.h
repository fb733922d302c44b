#pragma once

#include "ordemcronologica/OrdemCronologicaMes.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace vediv {
class IDialogs;
}

namespace vediv::shell {

// The window's way of showing the month's chronological order of payments: Qt's print preview of
// the report, maximised and fitted to the page width, from which the clerk prints, plus "Salvar PDF",
// "Salvar CSV" (with the datapackage.json beside it) and "Salvar JSON" for the transparency portal.
// Returns when the clerk closes it.
class OrdemCronologicaPreview
{
public:
    // Asks where to save; none when the clerk cancels. Empty: the system's save dialog.
    using PathPicker = std::function<std::optional<QString>(QWidget *parent, const QString &suggested)>;

    static constexpr const char16_t *SalvarPdfTexto = u"Salvar PDF";
    static constexpr const char16_t *SalvarCsvTexto = u"Salvar CSV";
    static constexpr const char16_t *SalvarJsonTexto = u"Salvar JSON";

    static void mostrar(QWidget *parent, const ordemcronologica::TOrdemCronologicaMes &dados, IDialogs &boxes,
                        const PathPicker &pickPath);
};

} // namespace vediv::shell
