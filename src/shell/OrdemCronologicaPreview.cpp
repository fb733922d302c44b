#include "shell/OrdemCronologicaPreview.h"

#include "ordemcronologica/OrdemCronologicaDadosAbertos.h"
#include "report/OrdemCronologicaRelatorio.h"
#include "shell/RelatorioPreview.h"

namespace vediv::shell {

void OrdemCronologicaPreview::mostrar(QWidget *parent, const ordemcronologica::TOrdemCronologicaMes &dados,
                                      IDialogs &boxes, IFilePickers &pickers)
{
    using ordemcronologica::OrdemCronologicaDadosAbertos;
    const report::OrdemCronologicaRelatorio relatorio(dados);
    const RelatorioPreview::Configuracao configuracao{
        QStringLiteral("ordemCronologicaPreview"),
        QStringLiteral("Salvar a ordem cronológica"),
        QStringLiteral("Ordem cronológica %1-%2").arg(dados.Ano).arg(dados.Mes, 2, 10, QLatin1Char('0')),
        {
            {SalvarPdfTexto,
             "salvarPdf",
             u".pdf",
             u"Documento PDF (*.pdf)",
             {},
             [&relatorio](const QString &caminho) { relatorio.salvarComoPdf(caminho); }},
            {SalvarCsvTexto,
             "salvarCsv",
             u".csv",
             u"Dados abertos CSV (*.csv)",
             {},
             [&dados](const QString &caminho) { OrdemCronologicaDadosAbertos::SalvarCsv(dados, caminho); }},
            {SalvarJsonTexto,
             "salvarJson",
             u".json",
             u"Dados abertos JSON (*.json)",
             {},
             [&dados](const QString &caminho) { OrdemCronologicaDadosAbertos::SalvarJson(dados, caminho); }},
        },
    };
    RelatorioPreview::mostrar(parent, relatorio, configuracao, boxes, pickers);
}

} // namespace vediv::shell
