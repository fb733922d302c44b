#include "shell/AnexoIPreview.h"

#include "core/Exceptions.h"
#include "core/IDialogs.h"
#include "report/AnexoIRelatorio.h"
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

std::optional<QString> systemSaveDialog(QWidget *parent, const QString &suggested)
{
    const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Salvar o Anexo I em PDF"), suggested,
                                                      QStringLiteral("Documento PDF (*.pdf)"));
    if (path.isEmpty())
        return std::nullopt;
    return path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".pdf");
}

} // namespace

void AnexoIPreview::mostrar(QWidget *parent, const sisadi::TAnexoIRelatorioDados &dados, IDialogs &boxes,
                            const PdfPathPicker &pickPdfPath)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report::AnexoIRelatorio::layoutDaPagina());
    printer.setDocName(QStringLiteral("Anexo I - Adiantamentos - ") + dados.TituloMes());

    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("relatorioPreview"));
    dialog.setWindowTitle(QStringLiteral("Anexo I - Adiantamentos - ") + dados.TituloMes());
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&dados, &boxes](QPrinter *device) {
        // Called from Qt's event loop (preview and printing): a failure is told here, never thrown through Qt.
        const BusyWhilePagesAreMade busy;
        try {
            report::AnexoIRelatorio(dados).desenhar(*device, keepWindowAnswering);
        } catch (const Exception &e) {
            boxes.showMessage(e.message(), QStringLiteral("Erro"), MessageIcon::Error, MessageButtons::Ok);
        }
    });

    if (auto *preview = dialog.findChild<QPrintPreviewWidget *>())
        preview->fitToWidth();

    if (auto *toolbar = dialog.findChild<QToolBar *>()) {
        toolbar->addSeparator();
        QAction *salvar = toolbar->addAction(QString::fromUtf16(SalvarPdfTexto));
        salvar->setObjectName(QStringLiteral("salvarPdf"));
        salvar->setToolTip(QStringLiteral("Salvar o relatório em um arquivo PDF"));
        QObject::connect(salvar, &QAction::triggered, &dialog, [&dialog, &dados, &boxes, &pickPdfPath] {
            const QString suggested = QDir::home().filePath(
                QStringLiteral("Anexo I - %1-%2.pdf").arg(dados.Ano).arg(dados.Mes, 2, 10, QLatin1Char('0')));
            const std::optional<QString> path = pickPdfPath ? pickPdfPath(&dialog, suggested)
                                                            : systemSaveDialog(&dialog, suggested);
            if (path)
                saveFromPreview(*path, boxes,
                                [&dados](const QString &file) { report::AnexoIRelatorio::salvarPdf(dados, file); });
        });
    }

    fillTheScreen(dialog);
    dialog.exec();
}

} // namespace vediv::shell
