#pragma once

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace vediv {
class IDialogs;
}

namespace vediv::report {
class RelatorioPaginado;
}

namespace vediv::shell {

class IFilePickers;

// The window's way of showing a report: Qt's print preview, maximised and fitted to the page width,
// from which the clerk prints, plus the report's save actions on its toolbar. Each save action asks
// where to write (the picker's answer gets the action's extension when it lacks it), offers a missing
// folder, writes the file whole and tells the clerk where it went. Returns when the clerk closes it.
class RelatorioPreview
{
public:
    struct Salvar
    {
        const char16_t *texto;    // the action's caption, "Salvar PDF"
        const char *objeto;       // the action's object name
        const char16_t *extensao; // ".pdf"
        const char16_t *filtro;   // the picker's filter, "Documento PDF (*.pdf)"
        QString dica;             // the action's tool tip; empty: none
        std::function<void(const QString &caminho)> gravar;
    };

    struct Configuracao
    {
        QString objeto;       // the dialog's object name
        QString tituloSalvar; // the picker's title
        QString nomeSugerido; // the file's suggested name, without the extension
        std::vector<Salvar> acoes;
    };

    static void mostrar(QWidget *parent, const report::RelatorioPaginado &relatorio, const Configuracao &configuracao,
                        IDialogs &boxes, IFilePickers &pickers);
};

} // namespace vediv::shell
