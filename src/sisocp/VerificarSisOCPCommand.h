#pragma once

#include "core/Exercicio.h"
#include "core/ICommandHost.h"
#include "core/Money.h"
#include "core/Pendencia.h"
#include "sisocp/Semestre.h"
#include "sisocp/SisOCPParametros.h"

#include <QString>

#include <functional>
#include <optional>

namespace vediv::sisocp {

// The "Verificar" action of the SisOCP page and of "vediv-cli verificar --semestre": the same
// inputs and refusals as the generation (no semester, an invalid semester), then the check of
// that semester under the wait feedback. No widget: the window and the batch tool drive it.
class VerificarSisOCPCommand
{
public:
    // What the check is asked for, as the generation takes it.
    struct Inputs
    {
        Semestre semestre = Semestre::Nenhum; // Nenhum is refused with MensagemSemSemestre
        Exercicio exercicio;                  // the budget year; 2026 when its text is not a whole number
        Money valorCorte;                     // payments above this amount
    };

    // Runs the check on the year's database (VerificacaoSisOCP::Verificar); failures are thrown.
    using Runner = std::function<Pendencias(const TSisOCPParametros &)>;

    VerificarSisOCPCommand(ICommandHost &host, Runner runner);

    // The list; none when the inputs were refused (the clerk has been told why).
    std::optional<Pendencias> run(const Inputs &inputs);

private:
    ICommandHost &m_host;
    Runner m_runner;
};

} // namespace vediv::sisocp
