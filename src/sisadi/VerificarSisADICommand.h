#pragma once

#include "core/ICommandHost.h"
#include "core/Pendencia.h"
#include "sisadi/GerarSisADICommand.h"
#include "sisadi/SisADIParametros.h"

#include <QString>

#include <functional>
#include <optional>

namespace vediv::sisadi {

// The "Verificar" action of the SisADI page and of "vediv-cli verificar --sisadi": the year as the
// generation takes it (MEXER, else the budget year; refused when neither is usable), then the check
// of that year under the wait feedback. No widget: the window and the batch tool drive it.
class VerificarSisADICommand
{
public:
    // Runs the check on the year's database (VerificacaoSisADI::Verificar); failures are thrown.
    using Runner = std::function<Pendencias(const TSisADIParametros &)>;

    VerificarSisADICommand(ICommandHost &host, GerarSisADICommand::EntityLoader loadEntity, Runner runner);

    struct Inputs
    {
        Exercicio exercicio; // the budget year of the settings file, taken when MEXER is no year
        QString elaborador;  // who prepared the file, as typed
        QString responsavel; // who answers for it, as typed
    };

    // The list; none when no year could be taken.
    std::optional<Pendencias> run(const Inputs &inputs);

private:
    ICommandHost &m_host;
    GerarSisADICommand::EntityLoader m_loadEntity;
    Runner m_runner;
};

} // namespace vediv::sisadi
