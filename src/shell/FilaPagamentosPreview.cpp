#include "shell/FilaPagamentosPreview.h"

#include "ordemcronologica/FilaPagamentosDadosAbertos.h"
#include "report/FilaPagamentosRelatorio.h"
#include "shell/RelatorioPreview.h"

namespace vediv::shell {

void FilaPagamentosPreview::mostrar(QWidget *parent, const ordemcronologica::TFilasDoDia &dados, IDialogs &boxes,
                                    IFilePickers &pickers)
{
    using ordemcronologica::FilaPagamentosDadosAbertos;
    const report::FilaPagamentosRelatorio relatorio(dados);
    const RelatorioPreview::Configuracao configuracao{
        QStringLiteral("filaPagamentosPreview"),
        QStringLiteral("Salvar a fila de pagamentos"),
        QStringLiteral("Fila de pagamentos ") + dados.Dia.toQDate().toString(Qt::ISODate),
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
             [&dados](const QString &caminho) { FilaPagamentosDadosAbertos::SalvarCsv(dados, caminho); }},
            {SalvarJsonTexto,
             "salvarJson",
             u".json",
             u"Dados abertos JSON (*.json)",
             {},
             [&dados](const QString &caminho) { FilaPagamentosDadosAbertos::SalvarJson(dados, caminho); }},
        },
    };
    RelatorioPreview::mostrar(parent, relatorio, configuracao, boxes, pickers);
}

} // namespace vediv::shell
