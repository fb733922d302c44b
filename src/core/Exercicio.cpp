#include "core/Exercicio.h"

#include "core/Text.h"

namespace vediv {

std::optional<int> Exercicio::numero() const
{
    int ano = 0;
    if (!text::toInt(m_texto, ano))
        return std::nullopt;
    return ano;
}

std::optional<int> Exercicio::numeroEntre(int primeiro, int ultimo) const
{
    const std::optional<int> ano = numero();
    if (!ano || !entre(*ano, primeiro, ultimo))
        return std::nullopt;
    return ano;
}

} // namespace vediv
