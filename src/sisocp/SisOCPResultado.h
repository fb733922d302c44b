#pragma once

#include "sisocp/SisOCPItem.h"
#include "sisocp/SisOCPParametros.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vediv::sisocp {

// What one SisOCP run returns; the caller owns it. The two lists belong to the result and are
// never replaced, only filled.
//
// A successful run leaves its file lines to be made from the items when they are first asked for
// (LinhasArquivo) or written (EmitirLinhas): the lines of a large semester would otherwise take more
// memory than the items themselves. They are the lines the items give at that moment.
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

    QStringList &LinhasArquivo();
    const QStringList &LinhasArquivo() const;

    // The lines are to be made from the items with these parameters (the run checked that they can be).
    void AdiarLinhas(const TSisOCPParametros &AParams);
    // Every line of the file, in order, handed to ALinha; lines left to be made are made one by
    // one and not kept.
    void EmitirLinhas(const std::function<void(const QString &ALinha)> &ALinha) const;

private:
    void fazerLinhas() const;

    // Declared in this order so that the lines go before the items when the result is destroyed.
    TSisOCPItemList m_itens;
    mutable QStringList m_linhasArquivo;
    mutable std::optional<TSisOCPParametros> m_linhasAdiadas;
};

} // namespace vediv::sisocp
