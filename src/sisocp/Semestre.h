#pragma once

#include <optional>

namespace vediv::sisocp {

// The semester of reference of a SisOCP run. Nenhum: none was chosen, which the commands refuse
// with "Informe o semestre de Referência !".
enum class Semestre {
    Nenhum,
    Primeiro, // January to June
    Segundo,  // July to December
};

// The semester as TSisOCPParametros::Semestre and ObterPeriodoSemestre count it: 0 for the first,
// 1 for the second; none for Nenhum.
constexpr std::optional<int> indiceDoSemestre(Semestre semestre)
{
    switch (semestre) {
    case Semestre::Primeiro:
        return 0;
    case Semestre::Segundo:
        return 1;
    case Semestre::Nenhum:
        break;
    }
    return std::nullopt;
}

} // namespace vediv::sisocp
