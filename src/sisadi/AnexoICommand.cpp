#include "sisadi/AnexoICommand.h"

#include "core/BusyGuard.h"
#include "core/Exceptions.h"
#include "core/Exercicio.h"
#include "core/Text.h"
#include "core/TypedPath.h"
#include "sisadi/AnexoIUtils.h"

#include <QFileInfo>

#include <utility>

namespace vediv::sisadi {

namespace {

// The workbook path outlives each run while the program runs: a field emptied after an export
// still exports to the earlier workbook.
QString &caminhoEmVigor()
{
    static QString caminho;
    return caminho;
}

} // namespace

AnexoICommand::AnexoICommand(ICommandHost &host, EntityLoader loadEntity, AdvancesLoader loadAdvances,
                             AnexoIRelatorioViewer showReport, AnexoIPlanilhaExporter exporter)
    : m_host(host), m_loadEntity(std::move(loadEntity)), m_loadAdvances(std::move(loadAdvances)),
      m_showReport(std::move(showReport)), m_exporter(std::move(exporter))
{
}

QString AnexoICommand::caminhoPlanilha()
{
    return caminhoEmVigor();
}

void AnexoICommand::esquecerCaminhoPlanilha()
{
    caminhoEmVigor().clear();
}

int AnexoICommand::anoDaEntidade(const QString &mexer)
{
    return Exercicio::doCadastroDaEntidade(mexer);
}

AnexoICommand::Outcome AnexoICommand::ExecutarRelatorio(const Inputs &inputs)
{
    if (inputs.caminhoPlanilha && !text::isBlank(*inputs.caminhoPlanilha))
        caminhoEmVigor() = text::trim(*inputs.caminhoPlanilha);

    // Everything is read before the report shows, so a failure leaves nothing half-done.
    TAnexoIRelatorioDados dados;
    dados.Entidade = m_loadEntity();
    dados.Ano = anoDaEntidade(dados.Entidade.Mexer);
    dados.Mes = inputs.mes;
    const PeriodoAnexoI periodo = PeriodoDoMes(inputs.mes, dados.Ano);
    dados.Adiantamentos = m_loadAdvances(periodo.Inicio, periodo.Fim);

    if (m_showReport)
        m_showReport(dados);

    const QString caminho = caminhoEmVigor();
    if (caminho.isEmpty())
        return Outcome::Relatorio;

    const QString atencao = QStringLiteral("Atenção");
    // Where no one can be asked, naming the workbook was the answer.
    if (m_host.canAsk()
        && m_host.showMessage(
               QStringLiteral("Deseja Exportar Informações para a Planilha de Adiantamentos do TCE-SP ?"), atencao,
               MessageIcon::Question, MessageButtons::YesNo)
               != MessageAnswer::Yes)
        return Outcome::Recusado;

    // The clerk may type either separator; on this platform only '/' separates folders.
    const QString arquivo = typedpath::withForwardSlashes(caminho);
    if (!QFileInfo(arquivo).isFile()) {
        m_host.showMessage(QStringLiteral("O Caminho da Planilha informado nos Parâmetros não Existe !"), atencao,
                           MessageIcon::Error);
        return Outcome::PlanilhaNaoExiste;
    }

    if (!m_exporter)
        throw Exception(QStringLiteral("Exportação para a planilha indisponível nesta instalação."));
    TAnexoIPlanilhaPedido pedido;
    pedido.Caminho = arquivo;
    pedido.Limpar = inputs.limparPlanilha;
    pedido.Adiantamentos = std::move(dados.Adiantamentos);
    pedido.NomeContador = dados.Entidade.Conn;
    pedido.NomePrefeito = dados.Entidade.Pren;
    pedido.Salvar = inputs.salvarPlanilha;
    // The workbook is filled under the wait feedback, which the clerk's answers above never had.
    const BusyGuard busy(m_host);
    m_exporter(pedido);
    return Outcome::Exportado;
}

} // namespace vediv::sisadi
