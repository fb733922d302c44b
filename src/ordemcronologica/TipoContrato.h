#pragma once

#include <QString>

#include <array>

namespace vediv::ordemcronologica {

// The four kinds of contract of art. 141 of Lei 14.133/2021, each with its own payment queue per
// source of funds; the order is the listing's.
enum class TTipoContrato : int {
    Bens = 0,
    Locacoes = 1,
    Servicos = 2,
    Obras = 3,
};

inline constexpr std::array<TTipoContrato, 4> TodosTiposContrato = {TTipoContrato::Bens, TTipoContrato::Locacoes,
                                                                    TTipoContrato::Servicos, TTipoContrato::Obras};

inline QString NomeTipoContrato(TTipoContrato tipo)
{
    switch (tipo) {
    case TTipoContrato::Bens:
        return QStringLiteral("Fornecimento de bens");
    case TTipoContrato::Locacoes:
        return QStringLiteral("Locações");
    case TTipoContrato::Obras:
        return QStringLiteral("Obras");
    case TTipoContrato::Servicos:
        break;
    }
    return QStringLiteral("Prestação de serviços");
}

} // namespace vediv::ordemcronologica
