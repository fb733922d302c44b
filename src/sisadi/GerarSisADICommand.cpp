#include "sisadi/GerarSisADICommand.h"

#include "core/BusyGuard.h"
#include "core/Exceptions.h"
#include "core/Exercicio.h"
#include "core/MissingFolder.h"
#include "core/Text.h"
#include "core/TypedPath.h"

#include <utility>

namespace vediv::sisadi {

// Its path helpers are the suite's one rule for a typed Windows path.

GerarSisADICommand::GerarSisADICommand(ICommandHost &host, EntityLoader loadEntity, SisADIServiceFactory createService)
    : m_host(host), m_loadEntity(std::move(loadEntity)), m_createService(std::move(createService))
{
}

std::optional<int> GerarSisADICommand::yearFrom(QStringView mexer, const Exercicio &exercicio)
{
    // A number outside the calendar range would give a period with no advances and a file with
    // a header for a year that does not exist, reported as a success. With neither usable there
    // is no year to take: a guessed one would file another year's advances as this one's.
    if (const std::optional<int> year = Exercicio(mexer.toString()).numeroEntre(FirstYear, LastYear))
        return year;
    return exercicio.numeroEntre(FirstYear, LastYear);
}

QString GerarSisADICommand::EtapaGravando()
{
    return QStringLiteral("Gravando o arquivo…");
}

QString GerarSisADICommand::MensagemSemExercicio()
{
    return QStringLiteral("Não foi possível saber o exercício do arquivo SisAdi: o ano do cadastro da entidade "
                          "(MEXER) e o da barra de status não são válidos. Confira o exercício da entidade e gere "
                          "o arquivo novamente.");
}

QStringList GerarSisADICommand::errorListLines(const QStringList &listaErros)
{
    QStringList lines;
    lines.reserve(listaErros.size() + 2);
    lines += QStringLiteral("Os Empenhos abaixo possuem CPF do Fornecedor vazio e devem ser inseridos manualmente "
                            "no SisAdi:");
    lines += QString();
    lines += listaErros;
    return lines;
}

GerarSisADICommand::Outcome GerarSisADICommand::run(const Inputs &inputs)
{
    const QString atencao = QStringLiteral("Atenção");

    if (text::trim(inputs.caminhoArquivo).isEmpty()) {
        m_host.showMessage(QStringLiteral("Informe o caminho do arquivo SisAdi!"), atencao, MessageIcon::Warning);
        return Outcome::NoPath;
    }

    // The file goes where the folder is made, also when the clerk typed '\'.
    const QString caminho = typedpath::withForwardSlashes(inputs.caminhoArquivo);
    // Told now rather than after the whole year has been read for nothing.
    QString typedFolder;
    if (makeFolderOf(inputs.caminhoArquivo, typedFolder) == FolderOfPath::NotMade) {
        m_host.showMessage(folderNotMadeText(typedFolder), atencao, MessageIcon::Error);
        return Outcome::FolderFailed;
    }

    BusyGuard busy(m_host);

    const Entity entity = m_loadEntity();
    const std::optional<int> exercicio = yearFrom(entity.mexer, inputs.exercicio);
    if (!exercicio) {
        busy.release();
        m_host.showMessage(MensagemSemExercicio(), atencao, MessageIcon::Warning);
        return Outcome::NoYear;
    }
    const int year = *exercicio;

    TSisADIParametros params = TSisADIParametros::CriarPadrao();
    params.Exercicio = year;
    params.DataInicial = Date::fromYmd(year, 1, 1);
    params.DataFinal = Date::fromYmd(year, 12, 31);
    params.OrgaoCodigo = entity.orgaoCodigo;
    params.Elaborador = inputs.elaborador;
    params.Responsavel = inputs.responsavel;
    params.CaminhoArquivo = caminho;

    // Declared before the result so that the result goes first, then the service.
    const std::unique_ptr<ISisADIService> service = m_createService();
    if (!service)
        throw Exception(QStringLiteral("Serviço do SisADI não disponível: verifique a conexão com o banco de dados."));
    const TProgressoSisADIEvent progress = [this](int position, int total, const QString &) {
        m_host.reportProgress(position, total);
    };
    const std::unique_ptr<TSisADIResultado> result = service->Processar(params, progress);
    if (!result)
        throw Exception(QStringLiteral("O serviço do SisADI não devolveu resultado."));

    if (!result->Sucesso) {
        busy.release();
        // Nothing is written: an earlier file of the same name stays as it was.
        m_host.showMessage(QStringLiteral("Erro ao gerar SisAdi: ") + result->MensagemErro, QStringLiteral("Erro"),
                           MessageIcon::Error);
        return Outcome::Failed;
    }

    m_host.reportStep(EtapaGravando());
    service->SalvarArquivo(result->LinhasArquivo(), params.CaminhoArquivo);
    // The run is over: the outcome is told with the wait panel gone.
    busy.release();
    m_host.showMessage(QStringLiteral("Arquivo SisAdi criado com sucesso!"), QStringLiteral("Sucesso"),
                       MessageIcon::Information);
    if (!result->ListaErros().isEmpty())
        m_host.showErrorList(errorListLines(result->ListaErros()));
    return Outcome::Created;
}

} // namespace vediv::sisadi
