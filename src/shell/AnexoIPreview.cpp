#include "shell/AnexoIPreview.h"

#include "report/AnexoIRelatorio.h"
#include "shell/RelatorioPreview.h"

namespace vediv::shell {

void AnexoIPreview::mostrar(QWidget *parent, const sisadi::TAnexoIRelatorioDados &dados, IDialogs &boxes,
                            IFilePickers &pickers)
{
    const report::AnexoIRelatorio relatorio(dados);
    const RelatorioPreview::Configuracao configuracao{
        QStringLiteral("relatorioPreview"),
        QStringLiteral("Salvar o Anexo I em PDF"),
        QStringLiteral("Anexo I - %1-%2").arg(dados.Ano).arg(dados.Mes, 2, 10, QLatin1Char('0')),
        {{SalvarPdfTexto, "salvarPdf", u".pdf", u"Documento PDF (*.pdf)",
          QStringLiteral("Salvar o relatório em um arquivo PDF"),
          [&relatorio](const QString &caminho) { relatorio.salvarComoPdf(caminho); }}},
    };
    RelatorioPreview::mostrar(parent, relatorio, configuracao, boxes, pickers);
}

} // namespace vediv::shell
