#include "sisocp/GerarSisOCPCommand.h"

#include "core/BusyGuard.h"
#include "core/Exceptions.h"
#include "core/Exercicio.h"
#include "core/FormatSettings.h"
#include "core/MissingFolder.h"
#include "core/Text.h"
#include "core/TypedPath.h"
#include "ordemcronologica/OrdemCronoFiltros.h"
#include "sisocp/SisOCPParametros.h"
#include "sisocp/SisOCPUtils.h"
#include "sisocp/VerificacaoSisOCP.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace vediv::sisocp {

namespace {

const QString &atencao()
{
    static const QString caption = QStringLiteral("Atenção");
    return caption;
}

template <typename T>
T &required(const std::unique_ptr<T> &service)
{
    if (!service)
        throw Exception(QStringLiteral("Serviço do SisOCP não disponível: verifique a conexão com o banco de dados."));
    return *service;
}

// Where no one can be asked (the batch tool): "N pagamento(s) ficaram fora do arquivo:" and the list.
QStringList ListaForaDoArquivoSemPergunta(int quantidade, const Pendencias &pendencias)
{
    QStringList lines;
    lines += QStringLiteral("%1 pagamento(s) ficaram fora do arquivo:").arg(quantidade);
    lines += DescreverPendencias(pendencias);
    return lines;
}

} // namespace

GerarSisOCPCommand::GerarSisOCPCommand(ICommandHost &host, EntityLoader loadEntity,
                                       RulesServiceFactory createRulesService, SisOCPServiceFactory createSisOCPService)
    : m_host(host), m_loadEntity(std::move(loadEntity)), m_createRulesService(std::move(createRulesService)),
      m_createSisOCPService(std::move(createSisOCPService))
{
}

int GerarSisOCPCommand::anoDoExercicio(const Exercicio &exercicio)
{
    return exercicio.numeroOu(DefaultYear);
}

// True when the command may go on: no folder part, the folder exists, or the clerk agreed to
// create it. A folder that cannot be created is not reported here; writing the file reports it.
bool GerarSisOCPCommand::ensureFolder(const QString &typedPath)
{
    if (offerToCreateFolder(typedPath, m_host, m_host.canAsk()))
        return true;
    m_host.refuseInput(CommandInput::OutputPath);
    return false;
}

Leitura<Money> GerarSisOCPCommand::LerValorCorte(QStringView texto)
{
    const Money largest = Money::fromRaw(9999999999999900);
    if (Money::checkTyped(texto) == Money::TypedAmount::Ambiguous)
        return Leitura<Money>::Recusada(MensagemValorAmbiguo(texto));
    const std::optional<Money> valor = Money::parseTyped(texto);
    if (!valor || *valor < Money() || valor->roundedToCents() > largest)
        return Leitura<Money>::Recusada(
            QStringLiteral("Valor de \"Acima de\" inválido: \"%1\". Informe um valor de 0 a 999999999999,99, "
                           "com vírgula ou ponto antes dos centavos.")
                .arg(texto.toString()));
    return valor->roundedToCents();
}

QString GerarSisOCPCommand::MensagemValorAmbiguo(QStringView texto)
{
    return QStringLiteral("Valor de \"Acima de\" ambíguo: \"%1\". %2").arg(texto.toString(), Money::ambiguousAdvice());
}

Money GerarSisOCPCommand::ValorCortePadrao()
{
    return Money::fromUnits(80000);
}

Leitura<Semestre> GerarSisOCPCommand::LerSemestre(QStringView numero)
{
    if (numero == u"1")
        return Semestre::Primeiro;
    if (numero == u"2")
        return Semestre::Segundo;
    return Leitura<Semestre>::Recusada(QStringLiteral("Semestre inválido: \"%1\". Use 1 ou 2.").arg(numero.toString()));
}

QString GerarSisOCPCommand::EtapaClassificando()
{
    return QStringLiteral("Classificando os pagamentos…");
}

QString GerarSisOCPCommand::EtapaGravando()
{
    return QStringLiteral("Gravando o arquivo…");
}

QString GerarSisOCPCommand::MensagemSemSemestre()
{
    return QStringLiteral("Informe o semestre de Referência !");
}

QString GerarSisOCPCommand::MensagemSemestreInvalido()
{
    return QStringLiteral("Semestre de Referência inválido!");
}

QString GerarSisOCPCommand::MensagemForaDoArquivo(int quantidade)
{
    return QStringLiteral("\r\n%1 pagamento(s) ficaram fora do arquivo. Deseja ver a lista?").arg(quantidade);
}

QStringList GerarSisOCPCommand::ListaForaDoArquivo(const Pendencias &pendencias)
{
    QStringList lines;
    lines += QStringLiteral("Os pagamentos abaixo ficaram fora do arquivo SisOCP. Corrija o cadastro e gere o arquivo "
                            "novamente:");
    lines += QString();
    lines += DescreverPendencias(pendencias);
    return lines;
}

GerarSisOCPCommand::Outcome GerarSisOCPCommand::run(const Inputs &inputs)
{
    const std::optional<int> semestre = indiceDoSemestre(inputs.semestre);
    if (!semestre) {
        m_host.showMessage(MensagemSemSemestre(), atencao(), MessageIcon::Warning);
        m_host.refuseInput(CommandInput::Semester);
        return Outcome::NoSemester;
    }

    const int year = anoDoExercicio(inputs.exercicio);

    Date firstDay;
    Date lastDay;
    if (!ObterPeriodoSemestre(year, *semestre, firstDay, lastDay)) {
        m_host.showMessage(MensagemSemestreInvalido(), atencao(), MessageIcon::Warning);
        return Outcome::InvalidSemester;
    }

    if (!ensureFolder(inputs.caminhoArquivo))
        return Outcome::FolderDeclined;

    BusyGuard busy(m_host);

    const Entity entity = m_loadEntity();

    TSisOCPParametros params = TSisOCPParametros::CriarPadrao();
    params.Exercicio = year;
    params.Semestre = *semestre;
    params.DataInicial = firstDay;
    params.DataFinal = lastDay;
    params.ValorCorte = inputs.valorCorte;
    // The file goes where the folder check looked, also when the clerk typed '\'.
    params.CaminhoArquivo = typedpath::withForwardSlashes(inputs.caminhoArquivo);
    params.OrgaoNome = entity.orgaoNome;
    params.PrefeitoNome = entity.prefeitoNome;

    {
        const std::unique_ptr<ordemcronologica::IOrdemCronologicaService> rules = m_createRulesService();
        params.CronoOrdem = required(rules).ObterCronoOrdem();

        const QChar separator = formatSettings().dateSeparator;
        ordemcronologica::TOrdemCronoFiltros filtros = ordemcronologica::TOrdemCronoFiltros::CriarPadrao();
        filtros.DataInicialV = firstDay.toText(separator);
        filtros.DataInicialLq = filtros.DataInicialV;
        filtros.DataFinalV = lastDay.toText(separator);
        filtros.DataFinalLq = filtros.DataFinalV;
        filtros.AcimaLimite = inputs.valorCorte;

        QString msgErro;
        if (!rules->ValidarFiltros(filtros, msgErro)) {
            busy.release();
            m_host.showMessage(QStringLiteral("Inconsistência nos parâmetros de Ordem Cronológica: ") + msgErro,
                               atencao(), MessageIcon::Warning);
            return Outcome::InvalidFilters;
        }
    }

    // Declared before the result so that the result goes first, then the service.
    const std::unique_ptr<ISisOCPService> service = m_createSisOCPService();
    const TProgressoSisOCPEvent progress = [this](int position, int total, const QString &) {
        m_host.reportProgress(position, total);
        // After the last row the service still groups, sorts and numbers the payments, for seconds
        // on a large semester: the bar must not stand full meanwhile.
        if (total > 0 && position >= total)
            m_host.reportStep(EtapaClassificando());
    };
    const std::unique_ptr<TSisOCPResultado> result = required(service).Processar(params, progress);
    if (!result)
        throw Exception(QStringLiteral("O serviço do SisOCP não devolveu resultado."));

    if (!result->Sucesso) {
        busy.release();
        // Nothing is written: an earlier file of the same name stays as it was.
        m_host.showMessage(QStringLiteral("Erro ao gerar SisOCP: ") + result->MensagemErro, QStringLiteral("Erro"),
                           MessageIcon::Error);
        return Outcome::Failed;
    }

    m_host.reportStep(EtapaGravando());
    service->SalvarResultado(*result, params.CaminhoArquivo);
    // The run is over: the outcome is told with the wait panel gone.
    busy.release();

    const QString sucesso = QStringLiteral("Sucesso");
    QString texto = QStringLiteral("Arquivo SisOCP criado com sucesso!");
    if (result->QtdFallbackProcesso > 0)
        texto += QStringLiteral("\r\nAviso: %1 item(ns) sem processo no cadastro foram saneados automaticamente para "
                                "atender à obrigatoriedade do TCE-SP.")
                     .arg(result->QtdFallbackProcesso);

    // Payments the file leaves out are told, not only counted: the clerk must enter them by hand
    // or mend the register before sending.
    const int foraDoArquivo = VerificacaoSisOCP::QuantidadeForaDoArquivo(result->Itens());
    if (foraDoArquivo == 0) {
        m_host.showMessage(texto, sucesso, MessageIcon::Information);
        return Outcome::Created;
    }
    if (!m_host.canAsk()) {
        // Nobody to offer the list to: the list follows the box.
        m_host.showMessage(texto, sucesso, MessageIcon::Information);
        m_host.showErrorList(
            ListaForaDoArquivoSemPergunta(foraDoArquivo, VerificacaoSisOCP::ItensForaDoArquivo(result->Itens())));
        return Outcome::Created;
    }
    texto += MensagemForaDoArquivo(foraDoArquivo);
    if (m_host.showMessage(texto, sucesso, MessageIcon::Information, MessageButtons::YesNo) == MessageAnswer::Yes)
        m_host.showErrorList(ListaForaDoArquivo(VerificacaoSisOCP::ItensForaDoArquivo(result->Itens())));
    return Outcome::Created;
}

} // namespace vediv::sisocp
