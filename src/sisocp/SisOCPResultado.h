#pragma once

#include "sisocp/SisOCPItem.h"

#include <QString>
#include <QStringList>

namespace vediv::sisocp {

// What one SisOCP run returns; the caller owns it. The two lists belong to the result and are
// never replaced, only filled.
class TSisOCPResultado
{
public:
    TSisOCPResultado() = default;
    TSisOCPResultado(const TSisOCPResultado &) = delete;
    TSisOCPResultado &operator=(const TSisOCPResultado &) = delete;

    bool Sucesso = false; // true only when the whole run ended without error
    QString MensagemErro;

    TSisOCPItemList &Itens() { return m_itens; }
    const TSisOCPItemList &Itens() const { return m_itens; }

    int QtdErrosCnpj = 0;        // items whose supplier tax number has no digit
    int QtdFallbackProcesso = 0; // items whose own process number was blank

    QStringList &LinhasArquivo() { return m_linhasArquivo; }
    const QStringList &LinhasArquivo() const { return m_linhasArquivo; }

private:
    // Declared in this order so that the lines go before the items when the result is destroyed.
    TSisOCPItemList m_itens;
    QStringList m_linhasArquivo;
};

} // namespace vediv::sisocp
