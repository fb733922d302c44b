#include "shell/AnexosPage.h"

#include "shell/AnexoIPreview.h"
#include "shell/AnexoIRequest.h"
#include "shell/CommandRunner.h"
#include "shell/FilaPagamentosPreview.h"
#include "shell/MainWindowCommandHost.h"
#include "shell/OrdemCronologicaPreview.h"
#include "shell/ParametrosPage.h"
#include "shell/ReportListView.h"
#include "shell/ShellPictures.h"
#include "shell/TFrmAguarde.h"

#include "core/Exceptions.h"
#include "core/Leitura.h"
#include "ordemcronologica/FilaPagamentos.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

namespace vediv::shell {

namespace {

// Role of the state mark of the list's rows.
constexpr int stateMarkRole = Qt::UserRole + 1;

// The row of the day's payment queues and the row of the transparency site.
constexpr int filaRow = 3;
constexpr int portalRow = 4;

// The site replaces its folder whole: only an empty folder or an earlier site's is taken.
bool pastaParaOSite(const QString &pasta)
{
    const QDir dir(pasta);
    return dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
           || (dir.exists(QStringLiteral("index.html")) && dir.exists(QStringLiteral("portal.css")));
}

// The day the clerk typed, dd/mm/aaaa (a day or month of one digit too); invalid when it is no day.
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
    // The payment queues of the day in the field below the list.
    auto *fila = new QTreeWidgetItem(ListView1, {QStringLiteral("FILA DE PAGAMENTOS")});
    fila->setIcon(0, sheet);
    fila->setData(0, stateMarkRole, false);
    fila->setToolTip(0, QStringLiteral("Itens que aguardam pagamento no dia, por fila, e o que cada pagamento faria à "
                                       "ordem (Lei 14.133/2021, art. 141, § 1º): relatório, CSV e JSON"));
    fila->setFirstColumnSpanned(true);
    // The chronological order on the municipality's website: the settings' year and the three before.
    auto *portal = new QTreeWidgetItem(ListView1, {QStringLiteral("PORTAL DA TRANSPARÊNCIA")});
    portal->setIcon(0, sheet);
    portal->setData(0, stateMarkRole, false);
    portal->setToolTip(0, QStringLiteral("Site da ordem cronológica de pagamentos para o portal da transparência "
                                         "(Lei 14.133/2021, art. 141, § 3º): o exercício e os três anteriores"));
    portal->setFirstColumnSpanned(true);
    // About the two columns wide; the header's own background fills the pixels left beside them.
    ListView1->setFixedWidth(150 + 350 + 4);
    // The header and the five rows of 42 px (the 32 px picture and the style's padding) in sight.
    ListView1->setMinimumHeight(252);
    connect(ListView1, &ReportListView::listClicked, this, [this] { runCommand([this] { ListView1Click(); }); });

    m_aguarde = new TFrmAguarde(&context.window);
    connect(m_aguarde, &TFrmAguarde::cancelar, &context.commands, &CommandRunner::stop);
    m_runHost = std::make_unique<MainWindowCommandHost>(context.window, *context.desktop.messageBoxes, m_aguarde,
                                                        m_aguarde->progresso());

    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListView1);
    auto *linhaDia = new QHBoxLayout;
    linhaDia->setContentsMargins(0, 6, 0, 0);
    auto *rotuloDia = new QLabel(QStringLiteral("Dia da fila de pagamentos:"));
    edDiaFila = new QLineEdit(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    edDiaFila->setObjectName(QStringLiteral("edDiaFila"));
    edDiaFila->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    edDiaFila->setMaxLength(10);
    edDiaFila->setFixedWidth(edDiaFila->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    edDiaFila->setToolTip(QStringLiteral("Dia da fila de pagamentos (dd/mm/aaaa)"));
    rotuloDia->setBuddy(edDiaFila);
    linhaDia->addWidget(rotuloDia);
    linhaDia->addWidget(edDiaFila);
    linhaDia->addStretch();
    layout->addLayout(linhaDia);
    setColumn(layout);
}

AnexosPage::~AnexosPage() = default;

void AnexosPage::markDone(int row)
{
    if (QTreeWidgetItem *item = ListView1->topLevelItem(row)) {
        item->setData(0, stateMarkRole, true);
        item->setIcon(0, ShellPictures::annexSheetUsed());
    }
}

void AnexosPage::ListView1Click()
{
    IDialogs &boxes = *context().desktop.messageBoxes;
    QTreeWidgetItem *row = ListView1->selectedRow();
    // The day's queues ask for their day, not for the month.
    if (row && ListView1->indexOfTopLevelItem(row) == filaRow) {
        runFilaPagamentos(filaRow);
        return;
    }
    // The site publishes whole years: no month to choose.
    if (row && ListView1->indexOfTopLevelItem(row) == portalRow) {
        runPortal(portalRow);
        return;
    }
    if (m_monthList.currentIndex() < 0) {
        boxes.showMessage(QStringLiteral("Escolha o Mês de Referência !"), QStringLiteral("Atenção"),
                          MessageIcon::Information, MessageButtons::Ok);
        return;
    }
    if (!row)
        return;
    const int index = ListView1->indexOfTopLevelItem(row);
    if (index == 0) {
        AnexoIRequest request;
        request.month = m_monthList.currentIndex() + 1;
        const QString spreadsheet = m_parametros.spreadsheetPath().trimmed();
        if (!spreadsheet.isEmpty())
            request.spreadsheetPath = spreadsheet;
        request.clearSpreadsheet = m_parametros.clearSpreadsheet();
        runAnexoI(request, index);
    } else if (index == 1) {
        boxes.showMessage(
            QStringLiteral("Imprima pelo módulo contas no menu \"Relatórios\" - \"Balancete Financeiro\"!"),
            QStringLiteral("Atenção"), MessageIcon::Warning, MessageButtons::Ok);
        markDone(index);
    } else if (index == 2) {
        runOrdemCronologica(m_monthList.currentIndex() + 1, index);
    }
}

void AnexosPage::runUnderWaitWindow(std::function<void()> work, std::function<void()> done)
{
    runInBackground(
        *m_runHost,
        [this, work = std::move(work)] {
            m_runHost->setBusy(true);
            m_runHost->reportProgress(0, 0);
            work();
            m_runHost->setBusy(false);
        },
        std::move(done));
}

void AnexosPage::runAnexoI(const AnexoIRequest &request, int row)
{
    const auto anexoI = context().services.runAnexoI;
    if (!anexoI) {
        markDone(row);
        return;
    }
    AnexoIRequest withWindow = request;
    withWindow.host = m_runHost.get();
    withWindow.showReport = [this](const sisadi::TAnexoIRelatorioDados &dados) {
        m_runHost->runOnWindowThread([this, &dados] {
            // The preview is the clerk's to read and print: no wait window or busy cursor over it,
            // nor over the question and the boxes after it. The export brings it back.
            m_runHost->setBusy(false);
            AnexoIPreview::mostrar(&context().window, dados, *context().desktop.messageBoxes,
                                   *context().desktop.filePickers);
        });
    };
    runUnderWaitWindow([anexoI, withWindow] { anexoI(withWindow); }, [this, row] { markDone(row); });
}

void AnexosPage::runOrdemCronologica(int mes, int row)
{
    const auto listar = context().services.listarOrdemCronologica;
    if (!listar) {
        markDone(row);
        return;
    }
    const db::PathEnvironment environment = context().environment;
    const auto listagem = std::make_shared<ordemcronologica::TOrdemCronologicaMes>();
    runUnderWaitWindow([listar, environment, mes, listagem] { *listagem = listar(environment, mes); },
                       [this, row, listagem] {
                           markDone(row);
                           // The preview is the clerk's to read, print and save: the wait window is gone by now.
                           OrdemCronologicaPreview::mostrar(&context().window, *listagem,
                                                            *context().desktop.messageBoxes,
                                                            *context().desktop.filePickers);
                       });
}

void AnexosPage::runFilaPagamentos(int row)
{
    const Leitura<Date> dia = ordemcronologica::FilaDoDia::LerDia(edDiaFila->text());
    if (!dia.Aceita()) {
        context().desktop.messageBoxes->showMessage(dia.Motivo(), QStringLiteral("Atenção"), MessageIcon::Warning,
                                                    MessageButtons::Ok);
        edDiaFila->setFocus();
        edDiaFila->selectAll();
        return;
    }
    const auto listar = context().services.listarFilaPagamentos;
    if (!listar) {
        markDone(row);
        return;
    }
    const db::PathEnvironment environment = context().environment;
    const auto filas = std::make_shared<ordemcronologica::TFilasDoDia>();
    const auto recusa = std::make_shared<QString>();
    runUnderWaitWindow(
        [listar, environment, dia = dia.Valor(), filas, recusa] {
            try {
                *filas = listar(environment, dia);
            } catch (const EDatabaseError &) {
                throw;
            } catch (const EStructureError &) {
                throw;
            } catch (const Exception &e) {
                // A wrong value of the entity's Param.ini section: its own text says what to mend.
                *recusa = e.message();
            }
        },
        [this, row, filas, recusa] {
            if (!recusa->isEmpty()) {
                context().desktop.messageBoxes->showMessage(*recusa, QStringLiteral("Atenção"), MessageIcon::Warning,
                                                            MessageButtons::Ok);
                return;
            }
            markDone(row);
            FilaPagamentosPreview::mostrar(&context().window, *filas, *context().desktop.messageBoxes,
                                           *context().desktop.filePickers);
        });
}

void AnexosPage::runPortal(int row)
{
    IDialogs &boxes = *context().desktop.messageBoxes;
    const std::optional<QString> escolhida = context().desktop.filePickers->pickFolder(
        &context().window, QStringLiteral("Pasta do site da ordem cronológica"));
    if (!escolhida)
        return;
    const QString pasta = QDir::fromNativeSeparators(*escolhida);
    if (!pastaParaOSite(pasta)) {
        boxes.showMessage(QStringLiteral("A pasta \"%1\" tem outros arquivos, e o site a substitui por inteiro. "
                                         "Escolha uma pasta vazia ou a do site já publicado.")
                              .arg(*escolhida),
                          QStringLiteral("Atenção"), MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    const auto gerar = context().services.gerarPortal;
    if (!gerar) {
        markDone(row);
        return;
    }
    const db::PathEnvironment environment = context().environment;
    const auto resultado = std::make_shared<services::PortalPublicacao::Resultado>();
    const auto recusa = std::make_shared<QString>();
    MainWindowCommandHost *host = m_runHost.get();
    runUnderWaitWindow(
        [gerar, environment, pasta, host, resultado, recusa] {
            try {
                *resultado = gerar(environment, pasta, *host);
            } catch (const EDatabaseError &) {
                throw;
            } catch (const EStructureError &) {
                throw;
            } catch (const Exception &e) {
                // A folder that cannot be written, a database of another year, a wrong Param.ini value:
                // its own text says what to mend; the earlier site is as it was.
                *recusa = e.message();
            }
        },
        [this, row, resultado, recusa] {
            IDialogs &boxes = *context().desktop.messageBoxes;
            if (!recusa->isEmpty()) {
                boxes.showMessage(*recusa, QStringLiteral("Atenção"), MessageIcon::Warning, MessageButtons::Ok);
                return;
            }
            markDone(row);
            QString texto = QStringLiteral("Site gravado em \"%1\".").arg(QDir::toNativeSeparators(resultado->Pasta));
            QStringList semDados;
            for (const services::PortalPublicacao::Ano &ano : resultado->Anos)
                if (!ano.Motivo.isEmpty())
                    semDados << QStringLiteral("%1: %2").arg(ano.Ano).arg(ano.Motivo);
            if (!semDados.isEmpty())
                texto += QStringLiteral("\n\nExercícios sem dados:\n") + semDados.join(QLatin1Char('\n'));
            boxes.showMessage(texto, QStringLiteral("Sucesso"), MessageIcon::Information, MessageButtons::Ok);
        });
}

} // namespace vediv::shell
