#include "shell/RelatorioPreview.h"

#include "core/Exceptions.h"
#include "core/IDialogs.h"
#include "report/RelatorioPaginado.h"
#include "shell/IFilePickers.h"
#include "shell/PreviewPages.h"

#include <QAction>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

#include <optional>

namespace vediv::shell {

namespace {

std::optional<QString> pickPath(QWidget *parent, IFilePickers &pickers, const RelatorioPreview::Configuracao &c,
                                const RelatorioPreview::Salvar &acao)
{
    const QString extensao = QString::fromUtf16(acao.extensao);
    const std::optional<QString> picked =
        pickers.pickSaveFile(parent, c.tituloSalvar, QString::fromUtf16(acao.filtro), c.nomeSugerido + extensao);
    if (!picked)
        return std::nullopt;
    const QString path = QDir::fromNativeSeparators(*picked);
    return path.endsWith(extensao, Qt::CaseInsensitive) ? path : path + extensao;
}

} // namespace

void RelatorioPreview::mostrar(QWidget *parent, const report::RelatorioPaginado &relatorio,
                               const Configuracao &configuracao, IDialogs &boxes, IFilePickers &pickers)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(relatorio.layout());
    printer.setDocName(relatorio.titulo());

    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(configuracao.objeto);
    dialog.setWindowTitle(relatorio.titulo());
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&relatorio, &boxes](QPrinter *device) {
        // Called from Qt's event loop (preview and printing): a failure is told here, never thrown through Qt.
        const BusyWhilePagesAreMade busy;
        try {
            relatorio.desenhar(*device, keepWindowAnswering);
        } catch (const Exception &e) {
            boxes.showMessage(e.message(), QStringLiteral("Erro"), MessageIcon::Error, MessageButtons::Ok);
        }
    });

    if (auto *preview = dialog.findChild<QPrintPreviewWidget *>())
        preview->fitToWidth();

    if (auto *toolbar = dialog.findChild<QToolBar *>()) {
        toolbar->addSeparator();
        for (const Salvar &acao : configuracao.acoes) {
            QAction *action = toolbar->addAction(QString::fromUtf16(acao.texto));
            action->setObjectName(QString::fromLatin1(acao.objeto));
            if (!acao.dica.isEmpty())
                action->setToolTip(acao.dica);
            QObject::connect(action, &QAction::triggered, &dialog, [&dialog, &configuracao, &acao, &boxes, &pickers] {
                if (const std::optional<QString> path = pickPath(&dialog, pickers, configuracao, acao))
                    saveFromPreview(*path, boxes, acao.gravar);
            });
        }
    }

    fillTheScreen(dialog);
    dialog.exec();
}

} // namespace vediv::shell
