#include "shell/AnexosPage.h"

#include "shell/AnexoIPreview.h"
#include "shell/AnnexIRequest.h"
#include "shell/MainWindowCommandHost.h"
#include "shell/OrdemCronologicaPreview.h"
#include "shell/ParametrosPage.h"
#include "shell/ReportListView.h"
#include "shell/ShellPictures.h"
#include "shell/TFrmAguarde.h"

#include <QComboBox>
#include <QHeaderView>
#include <QVBoxLayout>

#include <memory>

namespace vediv::shell {

namespace {

// Role of the state mark of the list's rows.
constexpr int stateMarkRole = Qt::UserRole + 1;

} // namespace

AnexosPage::AnexosPage(const MainWindowPageContext &context, const QComboBox &monthList,
                       const ParametrosPage &parametros)
    : MainWindowPage(context, QStringLiteral("tsAnexos"), QStringLiteral("  SISADI - Sistema de Adiantamentos")),
      m_monthList(monthList), m_parametros(parametros)
{
    ListView1 = new ReportListView;
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setProperty("runControl", true);
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QStringLiteral("ANEXOS"), QStringLiteral("DEMONSTRATIVO")});
    ListView1->setIconSize(QSize(32, 32));
    ListView1->header()->resizeSection(0, 150);
    ListView1->header()->resizeSection(1, 350);
    const QIcon sheet = ShellPictures::annexSheet();
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("ANEXO I"), QStringLiteral("Adiantamentos")},
        {QStringLiteral("ANEXO II"), QStringLiteral("Balancete Financeiro (Imprima pelo módulo contas)")}};
    for (const auto &[annex, report] : rows) {
        auto *item = new QTreeWidgetItem(ListView1, {annex, report});
        item->setIcon(0, sheet);
        item->setData(0, stateMarkRole, false);
    }
    // The month's published chronological order; its name is wider than the first column.
    auto *ordem = new QTreeWidgetItem(ListView1, {QStringLiteral("ORDEM CRONOLÓGICA DE PAGAMENTOS")});
    ordem->setIcon(0, sheet);
    ordem->setData(0, stateMarkRole, false);
    ordem->setFirstColumnSpanned(true);
    ordem->setToolTip(0, QStringLiteral("Pagamentos do mês por fila, quebras da ordem e justificativas "
                                        "(Lei 14.133/2021, art. 141): relatório, CSV e JSON"));
    // About the two columns wide; the header's own background fills the pixels left beside them.
    ListView1->setFixedWidth(150 + 350 + 4);
    ListView1->setMinimumHeight(220);
    connect(ListView1, &ReportListView::listClicked, this, [this] { runCommand([this] { ListView1Click(); }); });

    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListView1);
    setColumn(layout);
}

void AnexosPage::ListView1Click()
{
    IDialogs &boxes = *context().desktop.messageBoxes;
    if (m_monthList.currentIndex() < 0) {
        boxes.showMessage(QStringLiteral("Escolha o Mês de Referência !"), QStringLiteral("Atenção"),
                          MessageIcon::Information, MessageButtons::Ok);
        return;
    }
    QTreeWidgetItem *row = ListView1->selectedRow();
    if (!row)
        return;
    const int index = ListView1->indexOfTopLevelItem(row);
    if (index == 0) {
        AnnexIRequest request;
        request.month = m_monthList.currentIndex() + 1;
        const QString spreadsheet = m_parametros.spreadsheetPath().trimmed();
        if (!spreadsheet.isEmpty())
            request.spreadsheetPath = spreadsheet;
        request.clearSpreadsheet = m_parametros.clearSpreadsheet();
        runAnnexI(request);
    } else if (index == 1) {
        boxes.showMessage(
            QStringLiteral("Imprima pelo módulo contas no menu \"Relatórios\" - \"Balancete Financeiro\"!"),
            QStringLiteral("Atenção"), MessageIcon::Warning, MessageButtons::Ok);
    } else if (index == 2) {
        runOrdemCronologica(m_monthList.currentIndex() + 1);
    }
    row->setData(0, stateMarkRole, true);
    row->setIcon(0, ShellPictures::annexSheetUsed());
}

void AnexosPage::runAnnexI(const AnnexIRequest &request)
{
    QWidget *window = &context().window;
    // The wait window goes away however Annex I ends.
    const auto wait = std::make_unique<TFrmAguarde>(window);
    wait->show();
    wait->repaint();
    if (!context().services.runAnnexI)
        return;
    AnnexIRequest withWindow = request;
    withWindow.host = &context().windowHost;
    withWindow.showReport = [this, window, &wait](const sisadi::TAnexoIRelatorioDados &dados) {
        // The preview is the clerk's to read and print: no wait window or busy cursor over it.
        wait->hide();
        AnexoIPreview::mostrar(window, dados, *context().desktop.messageBoxes, context().desktop.pickPdfPath);
        wait->show();
        wait->repaint();
    };
    context().services.runAnnexI(withWindow);
}

void AnexosPage::runOrdemCronologica(int mes)
{
    QWidget *window = &context().window;
    // The wait window goes away however the listing ends.
    const auto wait = std::make_unique<TFrmAguarde>(window);
    wait->show();
    wait->repaint();
    if (!context().services.listarOrdemCronologica)
        return;
    const sisocp::TOrdemCronologicaMes listagem = context().services.listarOrdemCronologica(context().environment, mes);
    // The preview is the clerk's to read, print and save: no wait window or busy cursor over it.
    wait->hide();
    OrdemCronologicaPreview::mostrar(window, listagem, *context().desktop.messageBoxes, context().desktop.pickPdfPath);
}

} // namespace vediv::shell
