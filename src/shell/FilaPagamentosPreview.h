#pragma once

#include "ordemcronologica/FilaPagamentos.h"

class QWidget;

namespace vediv {
class IDialogs;
}

namespace vediv::shell {

class IFilePickers;

// The window's way of showing the day's payment queues (RelatorioPreview): the print preview from
// which the treasurer prints, plus "Salvar PDF", "Salvar CSV" (with the datapackage.json beside it)
// and "Salvar JSON". Returns when the clerk closes it.
class FilaPagamentosPreview
{
public:
    static constexpr const char16_t *SalvarPdfTexto = u"Salvar PDF";
    static constexpr const char16_t *SalvarCsvTexto = u"Salvar CSV";
    static constexpr const char16_t *SalvarJsonTexto = u"Salvar JSON";

    static void mostrar(QWidget *parent, const ordemcronologica::TFilasDoDia &dados, IDialogs &boxes,
                        IFilePickers &pickers);
};

} // namespace vediv::shell
