#pragma once

#include <QString>

namespace vediv::report {

// A queue's title with its entity's name where it is not the page's own ("Fonte 1500 — Obras · Câmara
// Municipal"); without a name in the entity table, its code ("· Entidade 3"); nothing for the page's own.
inline QString tituloComEntidade(const QString &titulo, int empresa, const QString &nomeEmpresa,
                                 const QString &entidadeDaPagina)
{
    const QString nome = nomeEmpresa.trimmed();
    if (nome.isEmpty())
        return empresa != 0 ? titulo + QStringLiteral(" · Entidade %1").arg(empresa) : titulo;
    if (nome.compare(entidadeDaPagina.trimmed(), Qt::CaseInsensitive) != 0)
        return titulo + QStringLiteral(" · ") + nome;
    return titulo;
}

} // namespace vediv::report
