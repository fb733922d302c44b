#include "sisocp/VerificarSisOCPCommand.h"

#include "core/BusyGuard.h"
#include "core/Exceptions.h"
#include "sisocp/GerarSisOCPCommand.h"
#include "sisocp/VerificacaoSisOCP.h"

#include <utility>

namespace vediv::sisocp {

VerificarSisOCPCommand::VerificarSisOCPCommand(ICommandHost &host, Runner runner)
    : m_host(host), m_runner(std::move(runner))
{
}

std::optional<Pendencias> VerificarSisOCPCommand::run(const Inputs &inputs)
{
    const QString atencao = QStringLiteral("Atenção");
    const std::optional<int> semestre = indiceDoSemestre(inputs.semestre);
    if (!semestre) {
        m_host.showMessage(GerarSisOCPCommand::MensagemSemSemestre(), atencao, MessageIcon::Warning);
        m_host.refuseInput(CommandInput::Semester);
        return std::nullopt;
    }
    const int year = GerarSisOCPCommand::anoDoExercicio(inputs.exercicio);
    const std::optional<TSisOCPParametros> params = VerificacaoSisOCP::Parametros(year, *semestre, inputs.valorCorte);
    if (!params) {
        m_host.showMessage(GerarSisOCPCommand::MensagemSemestreInvalido(), atencao, MessageIcon::Warning);
        return std::nullopt;
    }
    if (!m_runner)
        throw Exception(QStringLiteral("Verificação do SisOCP não disponível: verifique a conexão com o banco de "
                                       "dados."));
    const BusyGuard busy(m_host);
    // The check is one query, with no count until its rows come: the window shows it busy meanwhile.
    m_host.reportProgress(0, 0);
    return m_runner(*params);
}

} // namespace vediv::sisocp
