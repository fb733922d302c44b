// The Anexos row "ORDEM CRONOLÓGICA DE PAGAMENTOS" end to end: the real listing on an embedded
// Firebird fixture behind the window's seam, under the wait window, then the real print preview on
// the offscreen platform with its three save actions writing through a recording picker.
#include "ShellTestFixture.h"

#include "TestFiles.h"
#include "ordemcronologica/OrdemCronologicaDadosAbertos.h"
#include "ordemcronologica/OrdemCronologicaFixture.h"
#include "ordemcronologica/OrdemCronologicaMesService.h"
#include "shell/OrdemCronologicaPreview.h"
#include "sisocp/SisOCPParametros.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace vediv;
using namespace vediv::shell;
using namespace vediv::shell::testing;
using vediv::ordemcronologica::test::OrdemCronologicaFixture;

namespace {

// What the polling timer records from the preview dialog once its pages exist, including its
// window state and size, to check it opens maximized.
struct SeenPreview
{
    QString title;
    bool maximised = false;
    QSize restored; // the size it takes when restored from maximized
    QSize screen;
    bool landscape = false;
    int pages = 0;
    bool waitWindowVisible = false;
    QStringList actions;
};

class OrdemCronologicaRunTest : public ShellTest
{
protected:
    // Seeded fixture database that the real month service reads.
    OrdemCronologicaFixture fixture{"V"};
    // Each month the listing lambda received, in call order.
    std::vector<int> months;
    bool waitWindowWhileListing = false;
    std::vector<SeenPreview> previews;
    QStringList suggestions;
    // Where the picker puts the files; empty: the test's folder.
    QString folder;
    // Called on the run's thread once the month is listed.
    std::function<void()> afterListing;

    // Builds the window from the fixture's services with the month listing and the save picker
    // replaced, then shows it and processes pending events.
    std::unique_ptr<TFrmPrincipalSP> open()
    {
        MainWindowServices s = services();
        // Lists the month of 2026 through the real service, with the default contract
        // classification and the default SisOCP company filter. Entidade is then overwritten so
        // the output does not depend on the database.
        s.listarOrdemCronologica = [this](const db::PathEnvironment &, int mes) {
            months.push_back(mes);
            waitWindowWhileListing = waitWindowVisible();
            ordemcronologica::TOrdemCronologicaMes m =
                ordemcronologica::TOrdemCronologicaMesService(fixture.db.database(),
                                                              ordemcronologica::TClassificacaoContrato::CriarPadrao())
                    .Listar(2026, mes, sisocp::TSisOCPParametros::CriarPadrao().FiltroEmpresa);
            m.Entidade = QStringLiteral("Prefeitura Municipal de São Tomé");
            // Runs after the month is read but before it is returned. This lets a test press
            // Cancelar between listing and preview.
            if (afterListing)
                afterListing();
            return m;
        };
        // Places each suggested file name in folder, or in the temp folder when folder is empty.
        // The suggested folder is dropped.
        pickers->saveFileFor = [this](const QString &suggested) -> std::optional<QString> {
            suggestions << QFileInfo(suggested).fileName();
            return (folder.isEmpty() ? temp.path() : folder) + QLatin1Char('/') + QFileInfo(suggested).fileName();
        };
        auto window = std::make_unique<TFrmPrincipalSP>(std::move(s), environment(), desktop());
        window->show();
        QCoreApplication::processEvents();
        return window;
    }

    void saveEverythingAndClose()
    {
        // The preview is modal and opened by the run, so it is found by polling the active modal
        // widget every 10 ms.
        auto *timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer] {
            auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            if (!dialog || !previewReady(*dialog))
                return;
            // Stopped before the actions are triggered, so a tick during their message boxes
            // cannot record the same dialog twice.
            timer->stop();
            timer->deleteLater();
            SeenPreview seen;
            seen.title = dialog->windowTitle();
            seen.maximised = dialog->windowState().testFlag(Qt::WindowMaximized);
            // Checked against half the available screen size, so a restored preview is not a thin
            // strip.
            seen.restored = dialog->normalGeometry().size();
            seen.screen = dialog->screen()->availableGeometry().size();
            seen.landscape = dialog->printer()->pageLayout().orientation() == QPageLayout::Landscape;
            if (auto *preview = dialog->findChild<QPrintPreviewWidget *>())
                seen.pages = preview->pageCount();
            seen.waitWindowVisible = waitWindowVisible();
            for (const char *name : {"salvarPdf", "salvarCsv", "salvarJson"})
                if (auto *action = dialog->findChild<QAction *>(QString::fromLatin1(name))) {
                    seen.actions << action->text();
                    action->trigger();
                }
            previews.push_back(seen);
            dialog->reject();
        });
        timer->start();
    }

    // The preview's pages are made once it is up; the window's timers run meanwhile.
    static bool previewReady(const QPrintPreviewDialog &dialog)
    {
        const auto *preview = dialog.findChild<QPrintPreviewWidget *>();
        return preview && preview->pageCount() > 0;
    }

    static void clickRow(const QWidget &window, int row)
    {
        auto *view = child<QTreeWidget>(window, QStringLiteral("ListView1"));
        const QRect rect = view->visualItemRect(view->topLevelItem(row));
        // Clicks the row at its centre, which activates that row.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
};

TEST_F(OrdemCronologicaRunTest, ListsTheChosenMonthThenPreviewsAndSavesTheThreeFiles)
{
    const auto window = open();
    // Index 2 picks the month that reaches the listing as 3, March, as the months check below
    // confirms.
    child<QComboBox>(*window, QStringLiteral("cbMesRef"))->setCurrentIndex(2);

    saveEverythingAndClose();
    clickRow(*window, 2);
    waitForRun(*window);

    // Each save says where its file went.
    const QString base = temp.path() + QStringLiteral("/Ordem cronológica 2026-03");
    QStringList told;
    for (const auto &message : boxes->messages) {
        told << message.text;
        EXPECT_EQ(message.caption, QStringLiteral("Sucesso"));
        EXPECT_EQ(message.icon, MessageIcon::Information);
    }
    EXPECT_EQ(told, (QStringList{QStringLiteral("Arquivo gravado em \"") + base + QStringLiteral(".pdf\"."),
                                 QStringLiteral("Arquivo gravado em \"") + base + QStringLiteral(".csv\"."),
                                 QStringLiteral("Arquivo gravado em \"") + base + QStringLiteral(".json\".")}));
    ASSERT_EQ(months, std::vector<int>{3});
    EXPECT_TRUE(waitWindowWhileListing);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].title, QStringLiteral("Ordem cronológica de pagamentos — Março/2026"));
    EXPECT_TRUE(previews[0].maximised);
    // Restored, it still shows a page: most of the screen, not the strip its contents ask for.
    EXPECT_GE(previews[0].restored.width(), previews[0].screen.width() / 2);
    EXPECT_GE(previews[0].restored.height(), previews[0].screen.height() / 2);
    EXPECT_TRUE(previews[0].landscape);
    EXPECT_GE(previews[0].pages, 1);
    EXPECT_FALSE(previews[0].waitWindowVisible);
    EXPECT_EQ(previews[0].actions,
              (QStringList{QStringLiteral("Salvar PDF"), QStringLiteral("Salvar CSV"), QStringLiteral("Salvar JSON")}));
    EXPECT_EQ(suggestions, (QStringList{QStringLiteral("Ordem cronológica 2026-03.pdf"),
                                        QStringLiteral("Ordem cronológica 2026-03.csv"),
                                        QStringLiteral("Ordem cronológica 2026-03.json")}));
    // Filters collected in save order, one per action.
    QStringList filters;
    for (const ScriptedFilePickers::FileRequest &request : pickers->saveRequests) {
        EXPECT_EQ(request.title, QStringLiteral("Salvar a ordem cronológica"));
        filters << request.filter;
    }
    EXPECT_EQ(filters,
              (QStringList{QStringLiteral("Documento PDF (*.pdf)"), QStringLiteral("Dados abertos CSV (*.csv)"),
                           QStringLiteral("Dados abertos JSON (*.json)")}));

    EXPECT_TRUE(vediv::testing::readAll(base + QStringLiteral(".pdf")).startsWith("%PDF"));
    const QByteArray csv = vediv::testing::readAll(base + QStringLiteral(".csv"));
    // The CSV opens with the UTF-8 byte order mark followed by the header's first field.
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"
                               "entidade;"));
    EXPECT_EQ(csv, vediv::testing::readAll(
                       QStringLiteral(VEDIV_TEST_DATA_DIR "/ordemcronologica/ordem_cronologica_2026_03.csv")));
    EXPECT_TRUE(QFileInfo::exists(temp.path() + QStringLiteral("/datapackage.json")));
    // A companion "-sem-bom.csv" holds the same bytes without the three-byte mark.
    EXPECT_EQ(vediv::testing::readAll(base + QStringLiteral("-sem-bom.csv")), csv.mid(3));
    EXPECT_TRUE(QJsonDocument::fromJson(vediv::testing::readAll(base + QStringLiteral(".json"))).isArray());
    // The busy pointer set for the preview is gone once the run ends.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A missing folder is offered for each file as the exports offer it: made on Yes, with the file written there; on
// No nothing is written and the clerk is told to pick an existing folder.
TEST_F(OrdemCronologicaRunTest, AMissingFolderIsOfferedAsTheExportsOfferIt)
{
    // Each answer gets a fresh window and its own folder, so the Yes case cannot make the folder
    // the No case finds.
    for (const MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
        SCOPED_TRACE(answer == MessageAnswer::Yes ? "Yes" : "No");
        boxes->messages.clear();
        previews.clear();
        // The folder does not exist yet; the picker returns paths inside it.
        folder = temp.path() + (answer == MessageAnswer::Yes ? QStringLiteral("/sim") : QStringLiteral("/nao"));
        // Asked for the first file; on Yes the folder is there for the next two.
        boxes->answers = {answer, answer, answer};
        const auto window = open();
        child<QComboBox>(*window, QStringLiteral("cbMesRef"))->setCurrentIndex(2);
        saveEverythingAndClose();
        clickRow(*window, 2);
        waitForRun(*window);
        ASSERT_EQ(previews.size(), 1u);

        const QString question =
            QStringLiteral("A Pasta \"") + folder + QStringLiteral("/\" não foi encontrada ! Deseja Criá-la ?");
        const QString base = folder + QStringLiteral("/Ordem cronológica 2026-03");
        QStringList told;
        for (const auto &message : boxes->messages)
            told << message.text;
        if (answer == MessageAnswer::Yes) {
            EXPECT_EQ(told,
                      (QStringList{question, QStringLiteral("Arquivo gravado em \"") + base + QStringLiteral(".pdf\"."),
                                   QStringLiteral("Arquivo gravado em \"") + base + QStringLiteral(".csv\"."),
                                   QStringLiteral("Arquivo gravado em \"") + base + QStringLiteral(".json\".")}));
            for (const char *extension : {".pdf", ".csv", ".json"})
                EXPECT_TRUE(QFileInfo::exists(base + QLatin1String(extension))) << extension;
        } else {
            const QString declined = QStringLiteral("Você optou por não criar a Pasta \"") + folder
                                     + QStringLiteral("/\". Selecione uma pasta existente.");
            // On No every save asks again and is declined, so three saves make six messages.
            EXPECT_EQ(told, (QStringList{question, declined, question, declined, question, declined}));
            // Declining leaves no folder behind.
            EXPECT_FALSE(QFileInfo::exists(folder));
        }
    }
}

// The preview makes all its pages before it shows any (over a thousand for a large month), on the
// window's thread: meanwhile the window's events go on and the pointer is busy. A timer of the
// window runs while the preview is there with no page made yet.
TEST_F(OrdemCronologicaRunTest, TheWindowsEventsGoOnWhileThePreviewMakesItsPages)
{
    const auto window = open();
    child<QComboBox>(*window, QStringLiteral("cbMesRef"))->setCurrentIndex(2);
    bool ranWhileMaking = false;
    bool busyWhileMaking = false;
    QTimer watch;
    // An interval of 0 fires on every pass of the event loop, including passes made while the
    // preview's pages are being made.
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *preview = top->findChild<QPrintPreviewWidget *>(); preview && preview->pageCount() == 0) {
                ranWhileMaking = true;
                // Once a busy pointer is seen during page making, it stays recorded as true.
                busyWhileMaking = busyWhileMaking || QApplication::overrideCursor() != nullptr;
            }
    });
    watch.start();

    saveEverythingAndClose();
    clickRow(*window, 2);
    waitForRun(*window);
    // Stopped before the checks, so later event processing cannot change the flags.
    watch.stop();

    ASSERT_EQ(previews.size(), 1u);
    EXPECT_GE(previews[0].pages, 1);
    EXPECT_TRUE(ranWhileMaking) << "the window's events waited for every page of the preview";
    EXPECT_TRUE(busyWhileMaking) << "no busy pointer while the pages were made";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(OrdemCronologicaRunTest, WithoutAMonthItOnlyAsksForTheMonth)
{
    const auto window = open();
    // No month is chosen in cbMesRef, so the click only shows the request for one and never lists
    // anything.
    clickRow(*window, 2);
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, QStringLiteral("Escolha o Mês de Referência !"));
    EXPECT_TRUE(months.empty());
}

// "Cancelar" while the month is listed: no preview and nothing saved; the next listing goes through.
TEST_F(OrdemCronologicaRunTest, CancelarStopsTheListingBeforeThePreview)
{
    // Presses Cancelar from inside the listing lambda, after the month is read but before the
    // preview.
    afterListing = [] { pressWaitWindowCancelar(); };
    const auto window = open();
    child<QComboBox>(*window, QStringLiteral("cbMesRef"))->setCurrentIndex(2);
    saveEverythingAndClose();
    clickRow(*window, 2);
    waitForRun(*window);

    // The listing ran once for March; the cancel stops only what follows it.
    EXPECT_EQ(months, std::vector<int>{3});
    EXPECT_TRUE(previews.empty());
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, QStringLiteral("Execução interrompida; nenhum arquivo foi gravado."));
    EXPECT_FALSE(waitWindowVisible());
    EXPECT_TRUE(failures.isEmpty());

    // Cleared so the second run reaches the preview. The poller armed above saw no dialog in the
    // first run and is still polling.
    afterListing = {};
    clickRow(*window, 2);
    waitForRun(*window);
    EXPECT_EQ(previews.size(), 1u);
}

} // namespace
