#pragma once

#include "core/ICommandHost.h"
#include "core/Money.h"
#include "core/Pendencia.h"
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
    struct Inputs
    {
        int semestreIndex = -1; // cbSemestre: -1 none, 0 first, 1 second
        QString anoTexto;       // first panel of the status bar
        Money valorCorte;       // edtAcima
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
