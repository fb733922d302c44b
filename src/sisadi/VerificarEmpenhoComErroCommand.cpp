#include "sisadi/VerificarEmpenhoComErroCommand.h"

#include "core/Text.h"
#include "core/TypedPath.h"
#include "sisadi/SisADIUtils.h"

#include <QFileInfo>

#include <optional>

namespace vediv::sisadi {

VerificarEmpenhoComErroCommand::VerificarEmpenhoComErroCommand(ICommandHost &host) : m_host(host) { }

VerificarEmpenhoComErroCommand::Outcome VerificarEmpenhoComErroCommand::run(const QString &caminhoArquivo)
{
    const QString atencao = QStringLiteral("Atenção");
    m_empenho.clear();

    // Looked up where the generation command writes it, also when the clerk typed '\'.
    const QString caminho = typedpath::withForwardSlashes(caminhoArquivo);
    if (!QFileInfo(caminho).isFile()) {
        m_host.showMessage(QStringLiteral("Arquivo informado não existe!"), atencao, MessageIcon::Warning);
        return Outcome::FileMissing;
    }

    const std::optional<QString> answer =
        m_host.askText(QStringLiteral("Informe a linha do erro"), QStringLiteral("Linha:"), QString());
    if (!answer || answer->isEmpty())
        return Outcome::Cancelled;

    // Line 1 is the header, which names no commitment.
    int linha = 0;
    if (!text::toInt(*answer, linha) || linha <= 1) {
        m_host.showMessage(QStringLiteral("Nº de Linha inválido! Deve ser um número maior que 1."), atencao,
                           MessageIcon::Warning);
        return Outcome::InvalidLine;
    }

    const QString empenho = ObterEmpenhoDaLinha(caminho, linha);
    if (empenho.isEmpty()) {
        m_host.showMessage(QStringLiteral("Nº de Linha não encontrado no arquivo especificado!"), atencao,
                           MessageIcon::Error);
        return Outcome::NotFound;
    }

    m_empenho = empenho;
    m_host.showMessage(QStringLiteral("Verifique o Empenho Nº ") + empenho, atencao, MessageIcon::Information);
    return Outcome::Found;
}

} // namespace vediv::sisadi
