#include "shell/OrdemCronologicaPreview.h"

#include "core/Exceptions.h"
#include "core/IDialogs.h"
#include "ordemcronologica/OrdemCronologicaDadosAbertos.h"
#include "report/OrdemCronologicaRelatorio.h"
#include "shell/PreviewPages.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

namespace vediv::shell {

namespace {

struct Saida
{
    const char16_t *texto;
    const char *objeto;
    const char16_t *extensao;
    const char16_t *filtro;
    std::function<void(const ordemcronologica::TOrdemCronologicaMes &, const QString &)> salvar;
};

std::optional<QString> systemSaveDialog(QWidget *parent, const QString &suggested, const Saida &saida)
{
    const QString extensao = QString::fromUtf16(saida.extensao);
    const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Salvar a ordem cronológica"), suggested,
                                                      QString::fromUtf16(saida.filtro));
    if (path.isEmpty())
        return std::nullopt;
    return path.endsWith(extensao, Qt::CaseInsensitive) ? path : path + extensao;
}

} // namespace

void OrdemCronologicaPreview::mostrar(QWidget *parent, const ordemcronologica::TOrdemCronologicaMes &dados,
                                      IDialogs &boxes, const PathPicker &pickPath)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report::OrdemCronologicaRelatorio::layoutDaPagina());
    printer.setDocName(dados.Titulo());

    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("ordemCronologicaPreview"));
    dialog.setWindowTitle(dados.Titulo());
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&dados, &boxes](QPrinter *device) {
        // Called from Qt's event loop (preview and printing): a failure is told here, never thrown through Qt.
        const BusyWhilePagesAreMade busy;
        try {
            report::OrdemCronologicaRelatorio(dados).desenhar(*device, keepWindowAnswering);
        } catch (const Exception &e) {
            boxes.showMessage(e.message(), QStringLiteral("Erro"), MessageIcon::Error, MessageButtons::Ok);
        }
    });

    if (auto *preview = dialog.findChild<QPrintPreviewWidget *>())
        preview->fitToWidth();

    static const Saida saidas[] = {
        {SalvarPdfTexto, "salvarPdf", u".pdf", u"Documento PDF (*.pdf)", &report::OrdemCronologicaRelatorio::salvarPdf},
        {SalvarCsvTexto, "salvarCsv", u".csv", u"Dados abertos CSV (*.csv)",
         &ordemcronologica::OrdemCronologicaDadosAbertos::SalvarCsv},
        {SalvarJsonTexto, "salvarJson", u".json", u"Dados abertos JSON (*.json)",
         &ordemcronologica::OrdemCronologicaDadosAbertos::SalvarJson},
    };
    if (auto *toolbar = dialog.findChild<QToolBar *>()) {
        toolbar->addSeparator();
        for (const Saida &saida : saidas) {
            QAction *acao = toolbar->addAction(QString::fromUtf16(saida.texto));
            acao->setObjectName(QString::fromLatin1(saida.objeto));
            QObject::connect(acao, &QAction::triggered, &dialog, [&dialog, &dados, &boxes, &pickPath, &saida] {
                const QString suggested = QDir::home().filePath(QStringLiteral("Ordem cronológica %1-%2%3")
                                                                    .arg(dados.Ano)
                                                                    .arg(dados.Mes, 2, 10, QLatin1Char('0'))
                                                                    .arg(QString::fromUtf16(saida.extensao)));
                const std::optional<QString> path = pickPath ? pickPath(&dialog, suggested)
                                                             : systemSaveDialog(&dialog, suggested, saida);
                if (path)
                    saveFromPreview(*path, boxes, [&dados, &saida](const QString &file) { saida.salvar(dados, file); });
            });
        }
    }

    fillTheScreen(dialog);
    dialog.exec();
}

} // namespace vediv::shell
