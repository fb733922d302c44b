#include "core/Exercicio.h"

#include "core/Exceptions.h"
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

int Exercicio::doCadastroDaEntidade(const QString &mexer)
{
    const std::optional<int> ano = Exercicio(mexer).numeroEntre(1, 9999);
    if (!ano)
        throw Exception(
            QStringLiteral("O exercício do cadastro da entidade (campo MEXER) não é um ano válido: \"%1\".\r"
                           "Corrija o cadastro da entidade e tente novamente.")
                .arg(mexer));
    return *ano;
}

} // namespace vediv
