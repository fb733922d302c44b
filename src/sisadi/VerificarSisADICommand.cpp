#include "sisadi/VerificarSisADICommand.h"

#include "core/BusyGuard.h"
#include "core/Exceptions.h"
#include "sisadi/VerificacaoSisADI.h"

#include <utility>

namespace vediv::sisadi {

VerificarSisADICommand::VerificarSisADICommand(ICommandHost &host, GerarSisADICommand::EntityLoader loadEntity,
                                               Runner runner)
    : m_host(host), m_loadEntity(std::move(loadEntity)), m_runner(std::move(runner))
{
}

std::optional<Pendencias> VerificarSisADICommand::run(const Inputs &inputs)
{
    BusyGuard busy(m_host);
    const GerarSisADICommand::Entity entity = m_loadEntity();
    const std::optional<int> year = GerarSisADICommand::yearFrom(entity.mexer, inputs.exercicio);
    if (!year) {
        busy.release();
        m_host.showMessage(GerarSisADICommand::MensagemSemExercicio(), QStringLiteral("Atenção"), MessageIcon::Warning);
        return std::nullopt;
    }
    if (!m_runner)
        throw Exception(QStringLiteral("Verificação do SisADI não disponível: verifique a conexão com o banco de "
                                       "dados."));
    TSisADIParametros params = VerificacaoSisADI::Parametros(*year);
    params.OrgaoCodigo = entity.orgaoCodigo;
    params.Elaborador = inputs.elaborador;
    params.Responsavel = inputs.responsavel;
    // The check is one query, with no count until its rows come: the window shows it busy meanwhile.
    m_host.reportProgress(0, 0);
    return m_runner(params);
}

} // namespace vediv::sisadi
