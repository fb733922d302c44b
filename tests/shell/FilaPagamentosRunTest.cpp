// The Anexos row "FILA DE PAGAMENTOS" end to end: the day typed in the field below the list, the real queues
// of an embedded Firebird fixture behind the window's seam under the wait window, then the real print
// preview on the offscreen platform with its three save actions writing through a recording picker.
#include "ShellTestFixture.h"

#include "TestFiles.h"
#include "ordemcronologica/FilaPagamentosFixture.h"
#include "shell/FilaPagamentosPreview.h"

#include <QAction>
#include <QDate>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace vediv;
using namespace vediv::shell;
using namespace vediv::shell::testing;
using vediv::ordemcronologica::test::FilaFixture;

namespace {

// Index of the "FILA DE PAGAMENTOS" row among ListView1's top-level items. The first test checks
// this row's text, so a reordering of the list fails there before any run starts.
constexpr int filaRow = 3;

// What the polling timer in saveEverythingAndClose records from a preview dialog once its pages
// exist. It records this before it triggers the save actions and rejects the dialog.
struct SeenPreview
{
    QString title;
    bool landscape = false;
    int pages = 0;
    // Whether the wait window was still up while the preview showed. The tests expect it to be
    // gone by then.
    bool waitWindowVisible = false;
    // Texts of the save actions found, in the order salvarPdf, salvarCsv, salvarJson. An action
    // not found by that object name leaves its text out, so the list comparison catches it.
    QStringList actions;
};

// Runs the real window with its queue listing and its save picker replaced by recording lambdas.
// Each test can then check which day was asked for, which files were offered and what the preview
// looked like.
class FilaPagamentosRunTest : public ShellTest
{
protected:
    FilaFixture fixture;
    // Each day the listing lambda received, in call order. It stays empty when a refused day never
    // reaches the listing.
    std::vector<Date> days;
    // Sampled inside the listing lambda, so it tells whether the wait window was up while the
    // queues were read.
    bool waitWindowWhileListing = false;
    std::vector<SeenPreview> previews;
    // File names only, without folders, that the save picker was offered, one per save action, in
    // the order asked.
    QStringList suggestions;
    // Called on the run's thread once the day is listed.
    std::function<void()> afterListing;

    // Starts from the fixture's services and swaps in the listing and the picker. It then shows
    // the window and processes pending events, so the list is laid out before a test clicks a row.
    std::unique_ptr<TFrmPrincipalSP> open()
    {
        MainWindowServices s = services();
        // The queues are read from the fixture database for the requested day. Entidade is then
        // overwritten so the output does not depend on what the database holds for it.
        s.listarFilaPagamentos = [this](const db::PathEnvironment &, Date dia) {
            days.push_back(dia);
            waitWindowWhileListing = waitWindowVisible();
            ordemcronologica::TFilasDoDia filas = ordemcronologica::test::filas(fixture.db.database(), dia, 15);
            filas.Entidade = QStringLiteral("Prefeitura Municipal de São Tomé");
            // Runs after the rows are read but before they are returned. This lets a test press
            // Cancelar when the listing itself has finished but the run has not yet used its
            // result.
            if (afterListing)
                afterListing();
            return filas;
        };
        // Every save goes into the test's temp folder under the suggested file name. The suggested
        // folder is dropped, so "X/Fila de pagamentos 2026-03-20.pdf" becomes temp.path() + "/Fila
        // de pagamentos 2026-03-20.pdf".
        pickers->saveFileFor = [this](const QString &suggested) -> std::optional<QString> {
            suggestions << QFileInfo(suggested).fileName();
            return temp.path() + QLatin1Char('/') + QFileInfo(suggested).fileName();
        };
        // The services are moved into the window, so s is not used after this line.
        auto window = std::make_unique<TFrmPrincipalSP>(std::move(s), environment(), desktop());
        window->show();
        QCoreApplication::processEvents();
        return window;
    }

    // Once the preview has made its pages: what it shows, then every save action, then closed.
    void saveEverythingAndClose()
    {
        // The test has no handle on the preview dialog the run opens. So it polls every 10 ms and
        // finds the dialog as the application's active modal widget.
        auto *timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer] {
            auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            const auto *preview = dialog ? dialog->findChild<QPrintPreviewWidget *>() : nullptr;
            // No modal preview yet, or its pages not made yet: this tick does nothing and the next
            // one tries again.
            if (!preview || preview->pageCount() == 0)
                return;
            // Stopped before the save actions run. Their message boxes and picker calls can
            // process events, and a further tick must not record the same dialog a second time.
            timer->stop();
            timer->deleteLater();
            SeenPreview seen;
            seen.title = dialog->windowTitle();
            seen.landscape = dialog->printer()->pageLayout().orientation() == QPageLayout::Landscape;
            seen.pages = preview->pageCount();
            seen.waitWindowVisible = waitWindowVisible();
            // Triggering each action writes its file through the recording picker and reports the
            // outcome in a message box; the tests read those messages afterwards.
            for (const char *name : {"salvarPdf", "salvarCsv", "salvarJson"})
                if (auto *action = dialog->findChild<QAction *>(QString::fromLatin1(name))) {
                    seen.actions << action->text();
                    action->trigger();
                }
            previews.push_back(seen);
            // Rejecting the dialog ends the preview, so the run can finish and waitForRun can
            // return.
            dialog->reject();
        });
        timer->start();
    }

    static QLineEdit *dayField(const QWidget &window) { return child<QLineEdit>(window, QStringLiteral("edDiaFila")); }

    // Clicks 40 pixels in from the item's left edge at its vertical centre. That point is inside
    // the first column of the row.
    static void clickRow(const QWidget &window, int row)
    {
        auto *view = child<QTreeWidget>(window, QStringLiteral("ListView1"));
        const QRect rect = view->visualItemRect(view->topLevelItem(row));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(rect.left() + 40, rect.center().y()));
    }

    // Column 0's Qt::UserRole + 1 flag. The tests expect it set after a run of the row completes,
    // and still unset after a refused or cancelled one.
    static bool marked(const QWidget &window, int row)
    {
        return child<QTreeWidget>(window, QStringLiteral("ListView1"))
            ->topLevelItem(row)
            ->data(0, Qt::UserRole + 1)
            .toBool();
    }
};

// No month chosen: the queues ask only for their day, typed in the field below the list (today at first).
TEST_F(FilaPagamentosRunTest, ListsTheTypedDayThenPreviewsAndSavesTheThreeFiles)
{
    // Today's date is read both before and after opening, so the check still holds if midnight
    // passes while the window opens.
    const QString before = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const auto window = open();
    const QString after = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString today = dayField(*window)->text();
    EXPECT_TRUE(today == before || today == after) << today.toStdString();
    EXPECT_EQ(dayField(*window)->placeholderText(), QStringLiteral("dd/mm/aaaa"));
    EXPECT_EQ(child<QTreeWidget>(*window, QStringLiteral("ListView1"))->topLevelItem(filaRow)->text(0),
              QStringLiteral("FILA DE PAGAMENTOS"));

    // A click in the field is for typing: nothing runs.
    QTest::mouseClick(dayField(*window), Qt::LeftButton);
    // Clicking the field only gives it focus for typing; the row's command has not started.
    EXPECT_FALSE(window->commandRunning());
    dayField(*window)->setText(QStringLiteral("20/03/2026"));

    // Armed before the click because the preview opens during the run, with no return to this code
    // until the run ends.
    saveEverythingAndClose();
    clickRow(*window, filaRow);
    waitForRun(*window);

    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    // "20/03/2026" reached the listing as a single call for 2026-03-20.
    ASSERT_EQ(days, std::vector<Date>{Date::fromYmd(2026, 3, 20)});
    EXPECT_TRUE(waitWindowWhileListing);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].title, QStringLiteral("Fila de pagamentos em 20/03/2026"));
    EXPECT_TRUE(previews[0].landscape);
    EXPECT_GE(previews[0].pages, 1);
    // The wait window belongs to the listing only; it is closed before the preview is shown.
    EXPECT_FALSE(previews[0].waitWindowVisible);
    EXPECT_EQ(previews[0].actions,
              (QStringList{QStringLiteral("Salvar PDF"), QStringLiteral("Salvar CSV"), QStringLiteral("Salvar JSON")}));
    EXPECT_TRUE(marked(*window, filaRow));

    // File names carry the day as yyyy-MM-dd, while the preview title uses dd/MM/yyyy.
    const QString base = temp.path() + QStringLiteral("/Fila de pagamentos 2026-03-20");
    QStringList told;
    // One message per save, each captioned "Sucesso", in the same order as the actions.
    for (const auto &message : boxes->messages) {
        told << message.text;
        EXPECT_EQ(message.caption, QStringLiteral("Sucesso"));
    }
    EXPECT_EQ(told, (QStringList{QStringLiteral("Arquivo gravado em \"") + base + QStringLiteral(".pdf\"."),
                                 QStringLiteral("Arquivo gravado em \"") + base + QStringLiteral(".csv\"."),
                                 QStringLiteral("Arquivo gravado em \"") + base + QStringLiteral(".json\".")}));
    EXPECT_EQ(suggestions, (QStringList{QStringLiteral("Fila de pagamentos 2026-03-20.pdf"),
                                        QStringLiteral("Fila de pagamentos 2026-03-20.csv"),
                                        QStringLiteral("Fila de pagamentos 2026-03-20.json")}));
    // Every save request carries the same dialog title.
    for (const ScriptedFilePickers::FileRequest &request : pickers->saveRequests)
        EXPECT_EQ(request.title, QStringLiteral("Salvar a fila de pagamentos"));

    // The PDF is checked only by its header. The CSV below is compared byte for byte with a
    // reference file.
    EXPECT_TRUE(vediv::testing::readAll(base + QStringLiteral(".pdf")).startsWith("%PDF"));
    EXPECT_EQ(vediv::testing::readAll(base + QStringLiteral(".csv")),
              vediv::testing::readAll(
                  QStringLiteral(VEDIV_TEST_DATA_DIR "/ordemcronologica/fila_pagamentos_2026_03_20.csv")));
    // A datapackage.json is expected beside the saved files, in the picker's folder.
    EXPECT_TRUE(QFileInfo::exists(temp.path() + QStringLiteral("/datapackage.json")));
    EXPECT_TRUE(QJsonDocument::fromJson(vediv::testing::readAll(base + QStringLiteral(".json"))).isArray());
}

// A day that is not one is refused with what to type; nothing runs and the row stays unmarked.
TEST_F(FilaPagamentosRunTest, ABadDayIsRefusedAndNothingRuns)
{
    const auto window = open();
    // Armed once for the whole test. It keeps polling through the refused days and catches the
    // preview of the valid day at the end.
    saveEverythingAndClose();
    // The cases are a date that does not exist, month 13, year-first order, a missing year, an
    // empty field and a word.
    for (const char *typed : {"31/02/2026", "20/13/2026", "2026-03-20", "20/03", "", "hoje"}) {
        SCOPED_TRACE(typed);
        // Cleared for each case, so each refusal must produce exactly one message.
        boxes->messages.clear();
        dayField(*window)->setText(QString::fromUtf8(typed));
        clickRow(*window, filaRow);
        EXPECT_FALSE(window->commandRunning());
        ASSERT_EQ(boxes->messages.size(), 1u);
        EXPECT_EQ(boxes->messages[0].text, QStringLiteral("Dia inválido: \"") + QString::fromUtf8(typed)
                                               + QStringLiteral("\". Informe o dia da fila como dd/mm/aaaa, por "
                                                                "exemplo 20/03/2026."));
        EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Atenção"));
        EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Warning);
        EXPECT_FALSE(waitWindowVisible());
    }
    EXPECT_TRUE(days.empty());
    EXPECT_TRUE(previews.empty());
    // None of the refused days ran, so the row's flag is still unset.
    EXPECT_FALSE(marked(*window, filaRow));

    // A day or month of one digit is a day.
    boxes->messages.clear();
    // One-digit day and month are accepted: "5/3/2026" is listed as 2026-03-05.
    dayField(*window)->setText(QStringLiteral("5/3/2026"));
    clickRow(*window, filaRow);
    waitForRun(*window);
    EXPECT_EQ(days, std::vector<Date>{Date::fromYmd(2026, 3, 5)});
    EXPECT_EQ(previews.size(), 1u);
}

// "Cancelar" while the day is listed: no preview and nothing saved; the next listing goes through.
TEST_F(FilaPagamentosRunTest, CancelarStopsTheListingBeforeThePreview)
{
    // Presses Cancelar from inside the listing lambda, after the rows are read but before the run
    // shows them.
    afterListing = [] { pressWaitWindowCancelar(); };
    const auto window = open();
    dayField(*window)->setText(QStringLiteral("20/03/2026"));
    saveEverythingAndClose();
    clickRow(*window, filaRow);
    waitForRun(*window);

    // The listing itself ran once; the cancel only stops what follows it.
    EXPECT_EQ(days.size(), 1u);
    EXPECT_TRUE(previews.empty());
    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text, QStringLiteral("Execução interrompida; nenhum arquivo foi gravado."));
    EXPECT_FALSE(waitWindowVisible());
    EXPECT_FALSE(marked(*window, filaRow));
    EXPECT_TRUE(failures.isEmpty());

    // Cleared so the second run is not cancelled. The timer armed above saw no preview in the
    // first run, so it is still polling and catches this one.
    afterListing = {};
    clickRow(*window, filaRow);
    waitForRun(*window);
    EXPECT_EQ(previews.size(), 1u);
    EXPECT_TRUE(marked(*window, filaRow));
}

} // namespace
