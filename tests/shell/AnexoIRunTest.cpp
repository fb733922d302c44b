// The Anexos row's "ANEXO I" end to end: the real command and database reading (embedded Firebird)
// behind the window's seam, the real print preview on the offscreen platform, the question answered
// through the recorded boxes and a recording workbook export in place of the office suite.
#include "ShellTestFixture.h"

#include "FixtureDatabase.h"
#include "shell/AnexoIPreview.h"
#include "shell/AnexoIRun.h"
#include "shell/RadioGroup.h"
#include "sisadi/AdvanceFixture.h"
#include "sisadi/AnexoICommand.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <vector>

using namespace vediv;
using namespace vediv::shell;
using namespace vediv::shell::testing;
using vediv::sisadi::TAnexoIPlanilhaPedido;
using vediv::sisadi::test::AdvanceFixture;
using vediv::test::FixtureDatabase;

namespace {

// What the preview looked like while it was up.
struct SeenPreview
{
    // Every entry pushed into previews has this set; the other fields are a snapshot taken on the
    // first timer tick at which the preview widget reports at least one page.
    bool seen = false;
    bool maximised = false;
    QSize restored; // the size it takes when restored from maximized
    // The available geometry of the dialog's screen, kept so the test can require the restored
    // size to be at least half of it in each direction.
    QSize screen;
    bool fitToWidth = false;
    int pages = 0;
    // Read through the fixture's helper at the moment of the snapshot; both this and busyCursor
    // must be false for the preview to be the window the clerk actually sees.
    bool waitWindowVisible = false;
    bool busyCursor = false;
    // True only when an action named salvarPdf exists and its text equals
    // AnexoIPreview::SalvarPdfTexto; it records the action's presence and label, not whether a
    // file was written.
    bool savePdf = false;
    QString title;
    // True only when the printer's page size id is Letter and its orientation is Portrait; it
    // stays false when the dialog has no printer.
    bool letterPortrait = false;
    // In millimetres, as read from the printer's page layout; left empty when there is no printer.
    QMarginsF margins;
};

class AnexoIRunTest : public ShellTest
{
protected:
    // Must stay declared before advances: members are initialized in declaration order, and
    // advances{db} takes this database by reference.
    FixtureDatabase db;
    AdvanceFixture advances{db};
    // Each request the run hands to the recording export, in the order made; nothing is written to
    // a workbook.
    std::vector<TAnexoIPlanilhaPedido> exported;
    // Whether the wait window was up while each export ran.
    std::vector<bool> exportedUnderWaitWindow;
    // What the wait window or the busy cursor stood over: the clerk's boxes.
    QStringList behind;
    // One snapshot per preview that reached its first page; a run that never shows a preview
    // leaves this empty.
    std::vector<SeenPreview> previews;
    // What the stubbed save picker returns; tests set it before the click to steer where Salvar
    // PDF writes, including into missing or impossible folders.
    QString pdfPath;
    // The suggested file names the save picker was called with, one per request.
    QStringList pdfSuggestions;
    // Called on the run's thread as Annex I starts.
    std::function<void()> beforeRun;

    // Seeds one CADCLI row for company 1 and three advances, two in March and one in April, so
    // combo index 2 (March) yields 31 and 32, index 3 (April) yields 33, and index 1 (February)
    // yields none.
    void SetUp() override
    {
        ShellTest::SetUp();
        // The command keeps the last workbook path between runs (see
        // TheFieldEmptiedAfterARunStillExportsToTheEarlierWorkbook), so it is forgotten here and
        // in TearDown to keep one test's path out of the next.
        sisadi::AnexoICommand::esquecerCaminhoPlanilha();
        db.insert("CADCLI", {{"EMPRESA", 1},
                             {"MEXER", "2026"},
                             {"CGC", "46.523.015/0001-35"},
                             {"CLNT1", "Prefeitura Municipal de Salto"},
                             {"PREN", "Maria Prefeita"},
                             {"PRE", "Prefeita"},
                             {"CONN", "Carlos Contador"},
                             {"CON", "Contador"}});
        // Advance 31 on 3 March, 32 on 20 March at 9:15, 33 on 1 April; only the first two fall in
        // March.
        advances.advance(31, 150.25, AdvanceFixture::at(2026, 3, 3));
        advances.advance(32, 80, AdvanceFixture::at(2026, 3, 20, 9, 15));
        advances.advance(33, 10, AdvanceFixture::at(2026, 4, 1));
        // Default PDF target inside the fixture's temporary folder; tests may overwrite it before
        // clicking.
        pdfPath = temp.path() + QStringLiteral("/anexo1.pdf");
        // Every box the recording host receives is checked as it is raised; if the wait window or
        // the busy cursor is up at that moment a line goes into behind, which tests expect to stay
        // empty.
        boxes->onMessage = [this](const RecordingCommandHost::Message &message) {
            if (waitWindowVisible())
                behind << QStringLiteral("a janela de espera sobre: ") + message.text;
            if (busyCursorShown())
                behind << QStringLiteral("o cursor de espera sobre: ") + message.text;
        };
    }

    // Clears the remembered path again and drops the hook, which captures this, before the base
    // fixture tears down.
    void TearDown() override
    {
        sisadi::AnexoICommand::esquecerCaminhoPlanilha();
        boxes->onMessage = {};
        ShellTest::TearDown();
    }

    // Builds the main window with services whose runAnexoI calls the real runAnexoIOn on the
    // fixture database, with the workbook export replaced by a recorder.
    std::unique_ptr<TFrmPrincipalSP> open()
    {
        MainWindowServices s = services();
        s.runAnexoI = [this](const AnexoIRequest &request) {
            // The hook runs first, on the run's thread, so a test can act, for instance press
            // Cancelar, before the month is read.
            if (beforeRun)
                beforeRun();
            // Each export records the request and whether the wait window was up while it ran;
            // exportedUnderWaitWindow stays index-aligned with exported.
            runAnexoIOn(db.database(), request, [this](const TAnexoIPlanilhaPedido &pedido) {
                exported.push_back(pedido);
                exportedUnderWaitWindow.push_back(waitWindowVisible());
            });
        };
        // The save picker never opens a dialog: it logs the suggested name and returns pdfPath.
        pickers->saveFileFor = [this](const QString &suggested) -> std::optional<QString> {
            pdfSuggestions << suggested;
            return pdfPath;
        };
        // The window is shown and pending events are processed so it is laid out before tests
        // compute row rectangles and click on them.
        auto window = std::make_unique<TFrmPrincipalSP>(std::move(s), environment(), desktop());
        window->show();
        QCoreApplication::processEvents();
        return window;
    }

    // Looks at the preview once it is up, saves the PDF from it, then closes it as the clerk would.
    void closePreviewWhenShown(bool savePdf)
    {
        // A parentless timer that polls every 10 ms; it is started before the click, so it is
        // already running when the modal preview comes up, and it deletes itself once it has
        // handled one preview.
        auto *timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, savePdf] {
            auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            // The preview's pages are made once it is up; the window's timers run meanwhile.
            const auto *pages = dialog ? dialog->findChild<QPrintPreviewWidget *>() : nullptr;
            // Until the preview widget has pages the tick does nothing and the next one tries
            // again; a non-preview modal also fails the cast and is skipped.
            if (!pages || pages->pageCount() == 0)
                return;
            // Stopped and scheduled for deletion before anything else, so a later tick cannot
            // record the same preview twice.
            timer->stop();
            timer->deleteLater();
            SeenPreview seen;
            seen.seen = true;
            seen.maximised = dialog->windowState().testFlag(Qt::WindowMaximized);
            seen.restored = dialog->normalGeometry().size();
            seen.screen = dialog->screen()->availableGeometry().size();
            seen.title = dialog->windowTitle();
            // Without a printer the page size, orientation and margins stay at their defaults in
            // the snapshot.
            if (QPrinter *printer = dialog->printer()) {
                const QPageLayout layout = printer->pageLayout();
                seen.letterPortrait = layout.pageSize().id() == QPageSize::Letter
                                      && layout.orientation() == QPageLayout::Portrait;
                seen.margins = layout.margins(QPageLayout::Millimeter);
            }
            if (auto *preview = dialog->findChild<QPrintPreviewWidget *>()) {
                seen.fitToWidth = preview->zoomMode() == QPrintPreviewWidget::FitToWidth;
                seen.pages = preview->pageCount();
            }
            seen.waitWindowVisible = waitWindowVisible();
            seen.busyCursor = busyCursorShown();
            if (auto *action = dialog->findChild<QAction *>(QStringLiteral("salvarPdf"))) {
                seen.savePdf = action->text() == QString::fromUtf16(AnexoIPreview::SalvarPdfTexto);
                // Triggering goes through the stubbed save picker and writes to pdfPath while the
                // preview is still up, which raises the "Arquivo gravado" or error box before the
                // preview closes.
                if (savePdf)
                    action->trigger();
            }
            // The snapshot is stored before reject, which closes the preview as the clerk would
            // and lets the run go on to the workbook question.
            previews.push_back(seen);
            dialog->reject();
        });
        timer->start();
    }

    static void clickAnexoI(const QWidget &window)
    {
        auto *view = child<QTreeWidget>(window, QStringLiteral("ListView1"));
        const QRect rect = view->visualItemRect(view->topLevelItem(0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    // Writes placeholder bytes so the workbook path exists; the export is recorded, so its
    // contents are never read.
    QString workbook()
    {
        const QString path = temp.path() + QStringLiteral("/Planilha AD.xls");
        writeBytes(path, QByteArrayLiteral("planilha"));
        return path;
    }
};

// The full path: March's preview is checked and its PDF saved, then the question is answered by
// default and March's two advances are exported to the existing workbook.
TEST_F(AnexoIRunTest, PreviewThenQuestionThenTheWorkbookExport)
{
    const auto window = open();
    const QString planilha = workbook();
    child<QComboBox>(*window, QStringLiteral("cbMesRef"))->setCurrentIndex(2);
    child<QLineEdit>(*window, QStringLiteral("edPlanAD"))->setText(planilha);
    // Radio index 1 is the choice that leaves Limpar false, as checked on the exported request
    // below.
    child<RadioGroup>(*window, QStringLiteral("rgLimpar"))->setItemIndex(1);

    closePreviewWhenShown(true);
    clickAnexoI(*window);
    waitForRun(*window);

    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_TRUE(previews[0].maximised);
    // Restored, it still shows a page: most of the screen, not the strip its contents ask for.
    EXPECT_GE(previews[0].restored.width(), previews[0].screen.width() / 2);
    // Half the available screen in each direction is the lower bound for the restored size.
    EXPECT_GE(previews[0].restored.height(), previews[0].screen.height() / 2);
    EXPECT_TRUE(previews[0].fitToWidth);
    EXPECT_EQ(previews[0].pages, 1);
    EXPECT_EQ(previews[0].title, QStringLiteral("Anexo I - Adiantamentos - Março/2026"));
    EXPECT_TRUE(previews[0].letterPortrait);
    // 6.35 mm, a quarter inch, on every side of a Letter portrait page.
    EXPECT_NEAR(previews[0].margins.left(), 6.35, 0.01);
    EXPECT_NEAR(previews[0].margins.top(), 6.35, 0.01);
    EXPECT_NEAR(previews[0].margins.right(), 6.35, 0.01);
    EXPECT_NEAR(previews[0].margins.bottom(), 6.35, 0.01);
    EXPECT_FALSE(previews[0].waitWindowVisible) << "the wait window covers the preview";
    EXPECT_FALSE(previews[0].busyCursor) << "busy cursor over the preview";
    EXPECT_TRUE(previews[0].savePdf);
    EXPECT_TRUE(readBytes(pdfPath).startsWith("%PDF")) << "Salvar PDF wrote the report";
    ASSERT_EQ(pdfSuggestions.size(), 1);
    // The suggested name carries the reference month as year-month, here 2026-03 for index 2.
    EXPECT_TRUE(pdfSuggestions[0].endsWith(QStringLiteral("Anexo I - 2026-03.pdf")));

    // The clerk is told where the PDF went, then asked about the workbook.
    ASSERT_EQ(boxes->messages.size(), 2u);
    // The first box comes from Salvar PDF inside the preview, so it precedes the workbook
    // question.
    EXPECT_EQ(boxes->messages[0].text, QStringLiteral("Arquivo gravado em \"") + pdfPath + QStringLiteral("\"."));
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Sucesso"));
    EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(boxes->messages[1].text,
              QStringLiteral("Deseja Exportar Informações para a Planilha de Adiantamentos do TCE-SP ?"));
    EXPECT_EQ(boxes->messages[1].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(boxes->messages[1].icon, MessageIcon::Question);
    EXPECT_EQ(boxes->messages[1].buttons, MessageButtons::YesNo);

    ASSERT_EQ(exported.size(), 1u);
    EXPECT_EQ(exported[0].Caminho, planilha);
    EXPECT_FALSE(exported[0].Limpar);
    EXPECT_FALSE(exported[0].Salvar) << "the window hands the workbook over unsaved";
    // Only March's advances 31 and 32; April's 33 is outside the chosen month.
    ASSERT_EQ(exported[0].Adiantamentos.size(), 2u);
    EXPECT_EQ(exported[0].Adiantamentos[0].Nempg, 31);
    EXPECT_EQ(exported[0].Adiantamentos[1].Nempg, 32);
    EXPECT_EQ(exported[0].NomeContador, QStringLiteral("Carlos Contador"));
    EXPECT_EQ(exported[0].NomePrefeito, QStringLiteral("Maria Prefeita"));
    // The question had the screen to itself; the workbook was filled under the wait window.
    EXPECT_TRUE(behind.isEmpty()) << behind.join(QLatin1Char('\n')).toStdString();
    // Exactly one export, and the wait window was up while it ran.
    EXPECT_EQ(exportedUnderWaitWindow, std::vector<bool>{true});

    EXPECT_FALSE(waitWindowVisible()) << "the wait window was left behind";
}

// A folder that cannot be made (a file stands where it would go): the PDF cannot be written, and the clerk is
// told so in the preview.
TEST_F(AnexoIRunTest, APdfThatCannotBeSavedIsToldInThePreview)
{
    const auto window = open();
    child<QComboBox>(*window, QStringLiteral("cbMesRef"))->setCurrentIndex(2);
    // A plain file takes the folder's name, so the folder in pdfPath cannot be made.
    writeBytes(temp.path() + QStringLiteral("/um arquivo"), QByteArrayLiteral("x"));
    pdfPath = temp.path() + QStringLiteral("/um arquivo/anexo1.pdf");

    closePreviewWhenShown(true);
    clickAnexoI(*window);
    waitForRun(*window);

    ASSERT_EQ(previews.size(), 1u);
    ASSERT_EQ(boxes->messages.size(), 2u);
    // The folder offer comes first; the error about the PDF is the second box.
    EXPECT_EQ(boxes->messages[0].buttons, MessageButtons::YesNo) << "the missing folder is offered first";
    EXPECT_TRUE(boxes->messages[1].text.startsWith(QStringLiteral("Não foi possível criar o arquivo PDF")))
        << boxes->messages[1].text.toStdString();
    EXPECT_EQ(boxes->messages[1].caption, QStringLiteral("Erro"));
    EXPECT_EQ(boxes->messages[1].icon, MessageIcon::Error);
    EXPECT_FALSE(QFile::exists(pdfPath));
    EXPECT_TRUE(failures.isEmpty());
}

// A missing folder is offered as the exports offer it: made on Yes and the PDF written there; on No nothing is
// written and the clerk is told to pick an existing folder.
TEST_F(AnexoIRunTest, AMissingFolderForThePdfIsOfferedAsTheExportsOfferIt)
{
    // Each answer gets its own window and its own folder, so the Yes case cannot make the folder
    // the No case checks; messages and previews are cleared because fixture members carry over
    // between iterations.
    for (const MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
        SCOPED_TRACE(answer == MessageAnswer::Yes ? "Yes" : "No");
        boxes->messages.clear();
        previews.clear();
        const QString folder =
            temp.path() + (answer == MessageAnswer::Yes ? QStringLiteral("/sim") : QStringLiteral("/nao"));
        pdfPath = folder + QStringLiteral("/anexo1.pdf");
        boxes->answers = {answer};
        const auto window = open();
        child<QComboBox>(*window, QStringLiteral("cbMesRef"))->setCurrentIndex(2);

        closePreviewWhenShown(true);
        clickAnexoI(*window);
        waitForRun(*window);

        ASSERT_EQ(previews.size(), 1u);
        ASSERT_EQ(boxes->messages.size(), 2u);
        // The folder is quoted with a trailing slash in the question.
        EXPECT_EQ(boxes->messages[0].text,
                  QStringLiteral("A Pasta \"") + folder + QStringLiteral("/\" não foi encontrada ! Deseja Criá-la ?"));
        EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Atenção"));
        EXPECT_EQ(boxes->messages[0].buttons, MessageButtons::YesNo);
        if (answer == MessageAnswer::Yes) {
            EXPECT_TRUE(readBytes(pdfPath).startsWith("%PDF"));
            EXPECT_EQ(boxes->messages[1].text,
                      QStringLiteral("Arquivo gravado em \"") + pdfPath + QStringLiteral("\"."));
        } else {
            // On No the folder is not made and no PDF is written.
            EXPECT_FALSE(QFileInfo::exists(folder));
            EXPECT_EQ(boxes->messages[1].text, QStringLiteral("Você optou por não criar a Pasta \"") + folder
                                                   + QStringLiteral("/\". Selecione uma pasta existente."));
        }
        EXPECT_TRUE(failures.isEmpty());
    }
}

// The window's save picker asks for the PDF; a name the clerk typed without ".pdf" gets it.
TEST_F(AnexoIRunTest, APdfNamedWithoutItsExtensionGetsIt)
{
    const auto window = open();
    child<QComboBox>(*window, QStringLiteral("cbMesRef"))->setCurrentIndex(2);
    // A name without an extension; the written file is expected at this path plus ".pdf".
    pdfPath = temp.path() + QStringLiteral("/anexo1");

    closePreviewWhenShown(true);
    clickAnexoI(*window);
    waitForRun(*window);

    ASSERT_EQ(previews.size(), 1u);
    ASSERT_EQ(pickers->saveRequests.size(), 1u);
    EXPECT_EQ(pickers->saveRequests[0].title, QStringLiteral("Salvar o Anexo I em PDF"));
    EXPECT_EQ(pickers->saveRequests[0].filter, QStringLiteral("Documento PDF (*.pdf)"));
    const QString written = pdfPath + QStringLiteral(".pdf");
    EXPECT_TRUE(readBytes(written).startsWith("%PDF"));
    // Only the name with the extension exists; nothing is written under the bare name.
    EXPECT_FALSE(QFileInfo::exists(pdfPath));
    ASSERT_GE(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, QStringLiteral("Arquivo gravado em \"") + written + QStringLiteral("\"."));
    EXPECT_TRUE(failures.isEmpty());
}

// With No queued for the question and Salvar PDF left untouched, the question is the only box, and
// nothing is exported.
TEST_F(AnexoIRunTest, AnsweringNoLeavesTheWorkbookAlone)
{
    const auto window = open();
    child<QComboBox>(*window, QStringLiteral("cbMesRef"))->setCurrentIndex(2);
    child<QLineEdit>(*window, QStringLiteral("edPlanAD"))->setText(workbook());
    boxes->answers.push_back(MessageAnswer::No);

    closePreviewWhenShown(false);
    clickAnexoI(*window);
    waitForRun(*window);

    EXPECT_EQ(previews.size(), 1u);
    EXPECT_EQ(boxes->messages.size(), 1u);
    EXPECT_TRUE(exported.empty());
    EXPECT_TRUE(failures.isEmpty());
}

// The second run has an empty field yet exports to the first run's workbook, relying on the path
// the command remembers between runs.
TEST_F(AnexoIRunTest, TheFieldEmptiedAfterARunStillExportsToTheEarlierWorkbook)
{
    const auto window = open();
    const QString planilha = workbook();
    child<QComboBox>(*window, QStringLiteral("cbMesRef"))->setCurrentIndex(2);
    child<QLineEdit>(*window, QStringLiteral("edPlanAD"))->setText(planilha);
    closePreviewWhenShown(false);
    clickAnexoI(*window);
    waitForRun(*window);

    child<QLineEdit>(*window, QStringLiteral("edPlanAD"))->clear();
    // Index 3 is April, whose only advance is 33.
    child<QComboBox>(*window, QStringLiteral("cbMesRef"))->setCurrentIndex(3);
    closePreviewWhenShown(false);
    clickAnexoI(*window);
    waitForRun(*window);

    ASSERT_EQ(exported.size(), 2u);
    EXPECT_EQ(exported[1].Caminho, planilha);
    ASSERT_EQ(exported[1].Adiantamentos.size(), 1u);
    EXPECT_EQ(exported[1].Adiantamentos[0].Nempg, 33);
}

// February (index 1) has no advances and no workbook path is set: the preview shows one blank page
// and no box or export follows.
TEST_F(AnexoIRunTest, WithoutAPathOnlyThePreview)
{
    const auto window = open();
    child<QComboBox>(*window, QStringLiteral("cbMesRef"))->setCurrentIndex(1);
    closePreviewWhenShown(false);
    clickAnexoI(*window);
    waitForRun(*window);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].pages, 1) << "a month without advances is one blank page";
    EXPECT_TRUE(boxes->messages.empty());
    EXPECT_TRUE(exported.empty());
    EXPECT_TRUE(failures.isEmpty());
}

// The path points to a file that does not exist; the second box reports it after the preview, and
// the export never happens.
TEST_F(AnexoIRunTest, AMissingWorkbookIsToldAfterThePreview)
{
    const auto window = open();
    child<QComboBox>(*window, QStringLiteral("cbMesRef"))->setCurrentIndex(2);
    child<QLineEdit>(*window, QStringLiteral("edPlanAD"))->setText(temp.path() + QStringLiteral("/falta.xls"));
    closePreviewWhenShown(false);
    clickAnexoI(*window);
    waitForRun(*window);
    ASSERT_EQ(boxes->messages.size(), 2u);
    EXPECT_EQ(boxes->messages[1].text, QStringLiteral("O Caminho da Planilha informado nos Parâmetros não Existe !"));
    EXPECT_EQ(boxes->messages[1].icon, MessageIcon::Error);
    EXPECT_TRUE(exported.empty());
    EXPECT_TRUE(behind.isEmpty()) << behind.join(QLatin1Char('\n')).toStdString();
}

// "Cancelar" on the wait window while Annex I reads the month: no preview, nothing exported, the clerk
// is told that nothing was written, the row stays unmarked, and the next run goes through.
TEST_F(AnexoIRunTest, CancelarStopsTheRunAndTheNextOneGoesThrough)
{
    // Set on the run's thread by beforeRun; it stays false if the run happens on the application's
    // own thread.
    bool ranOffTheWindowsThread = false;
    // Cancelar is pressed before the month is read, so the run stops before any preview or export.
    beforeRun = [&ranOffTheWindowsThread] {
        ranOffTheWindowsThread = QThread::currentThread() != QCoreApplication::instance()->thread();
        pressWaitWindowCancelar();
    };
    const auto window = open();
    child<QComboBox>(*window, QStringLiteral("cbMesRef"))->setCurrentIndex(2);
    child<QLineEdit>(*window, QStringLiteral("edPlanAD"))->setText(workbook());
    auto *view = child<QTreeWidget>(*window, QStringLiteral("ListView1"));
    closePreviewWhenShown(false);
    clickAnexoI(*window);
    waitForRun(*window);

    EXPECT_TRUE(ranOffTheWindowsThread);
    EXPECT_TRUE(previews.empty());
    EXPECT_TRUE(exported.empty());
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, QStringLiteral("Execução interrompida; nenhum arquivo foi gravado."));
    // UserRole + 1 holds the row's mark; a cancelled run must leave it false.
    EXPECT_FALSE(view->topLevelItem(0)->data(0, Qt::UserRole + 1).toBool()) << "a stopped run marks its row";
    EXPECT_FALSE(waitWindowVisible());
    EXPECT_FALSE(busyCursorShown());
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();

    // With the hook cleared, the second run goes through: its preview and export are the first
    // ones recorded, and its row is marked.
    beforeRun = {};
    clickAnexoI(*window);
    waitForRun(*window);
    EXPECT_EQ(previews.size(), 1u);
    EXPECT_EQ(exported.size(), 1u);
    EXPECT_TRUE(view->topLevelItem(0)->data(0, Qt::UserRole + 1).toBool());
}

} // namespace
