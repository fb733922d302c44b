#pragma once

#include "core/Money.h"
#include "sisadi/SisADIItem.h"

#include <QString>
#include <QStringList>

namespace vediv::sisadi {

// What one SisADI run returns; the caller owns it. The lists belong to the result and are never
// replaced, only filled.
//
// A failed run (Sucesso false) has no file lines at all, so nothing partial can be saved from it;
// the counters, the error texts and the items keep what was read before the failure.
class TSisADIResultado
{
public:
    TSisADIResultado() = default;
    TSisADIResultado(const TSisADIResultado &) = delete;
    TSisADIResultado &operator=(const TSisADIResultado &) = delete;

    bool Sucesso = false;         // true only when every row was processed
    QString MensagemErro;         // reason of the failure; empty on success
    int TotalRegistros = 0;       // advance lines of the file (the header not counted)
    int TotalInconsistencias = 0; // advances left out of the file: entries of ListaErros
    Money ValorTotal;             // sum of vadem over every row, valid or not

    // The header first, then one line per valid advance, in row order.
    QStringList &LinhasArquivo() { return m_linhasArquivo; }
    const QStringList &LinhasArquivo() const { return m_linhasArquivo; }

    // "Empenho: <nempg> - Fornecedor <nome>" for each advance left out, in row order.
    QStringList &ListaErros() { return m_listaErros; }
    const QStringList &ListaErros() const { return m_listaErros; }

    // Every item read, valid or not, in row order.
    TSisADIItemList &Itens() { return m_itens; }
    const TSisADIItemList &Itens() const { return m_itens; }

private:
    // Declared in this order so that destruction takes the items first, then the errors, then the lines.
    QStringList m_linhasArquivo;
    QStringList m_listaErros;
    TSisADIItemList m_itens;
};

} // namespace vediv::sisadi
