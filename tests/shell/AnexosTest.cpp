#include "ShellTestFixture.h"

#include "shell/RadioGroup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace vediv;
using namespace vediv::shell;
using namespace vediv::shell::testing;

namespace {

// The item data role the window uses to mark a row whose annex was handled.
constexpr int stateMarkRole = Qt::UserRole + 1;

class AnexosTest : public ShellTest
{
protected:
    // One entry per call of the stubbed runAnexoI, in order.
    std::vector<AnexoIRequest> annexRuns;
    // Seen while Annex I runs.
    bool waitWindowShown = false;
    bool busyCursor = false;
    // When set, each stubbed run throws after recording its request, to check how the window
    // reports the failure and restores the screen.
    bool annexFails = false;

    MainWindowServices annexServices()
    {
        MainWindowServices s = services();
        // The wait window and cursor are read inside the run, so they describe the screen during
        // the run rather than after it.
        s.runAnexoI = [this](const AnexoIRequest &request) {
            annexRuns.push_back(request);
            waitWindowShown = waitWindowVisible();
            busyCursor = busyCursorShown();
            if (annexFails)
                throw EDatabaseError(QStringLiteral("Field 'VALOR' not found"));
        };
        return s;
    }

    static QTreeWidget *list(const QWidget &window) { return child<QTreeWidget>(window, QStringLiteral("ListView1")); }

    static void clickRow(QTreeWidget *view, int row)
    {
        const QRect rect = view->visualItemRect(view->topLevelItem(row));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    // Clicks 40 pixels below the last row; the ASSERT makes sure that point hits no item, and as
    // it sits in a helper a failure returns only from here.
    static void clickBesideTheRows(QTreeWidget *view)
    {
        const QRect last = view->visualItemRect(view->topLevelItem(view->topLevelItemCount() - 1));
        const QPoint below(last.center().x(), last.bottom() + 40);
        ASSERT_EQ(view->itemAt(below), nullptr);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, below);
    }

    static bool marked(QTreeWidget *view, int row) { return view->topLevelItem(row)->data(0, stateMarkRole).toBool(); }
};

// Both rows and the empty area each raise the same prompt, so three clicks give three boxes and no
// run or mark.
TEST_F(AnexosTest, WithoutAMonthEveryClickOnlyAsksForTheMonth)
{
    const auto window = openWindow(annexServices());
    QTreeWidget *view = list(*window);

    clickRow(view, 0);
    clickRow(view, 1);
    clickBesideTheRows(view);

    ASSERT_EQ(boxes->messages.size(), 3u);
    for (const auto &message : boxes->messages) {
        EXPECT_EQ(message.text, QStringLiteral("Escolha o Mês de Referência !"));
        EXPECT_EQ(message.caption, QStringLiteral("Atenção"));
        EXPECT_EQ(message.icon, MessageIcon::Information);
    }
    EXPECT_TRUE(annexRuns.empty());
    EXPECT_FALSE(marked(view, 0));
    EXPECT_FALSE(marked(view, 1));
}

TEST_F(AnexosTest, AnexoIIPointsToTheAccountsModuleAndMarksTheRow)
{
    const auto window = openWindow(annexServices());
    child<QComboBox>(*window, QStringLiteral("cbMesRef"))->setCurrentIndex(4);
    QTreeWidget *view = list(*window);

    clickRow(view, 1);

    ASSERT_EQ(boxes->messages.size(), 1u);
    EXPECT_EQ(boxes->messages[0].text,
              QStringLiteral("Imprima pelo módulo contas no menu \"Relatórios\" - \"Balancete Financeiro\"!"));
    EXPECT_EQ(boxes->messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(boxes->messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(annexRuns.empty());
    EXPECT_TRUE(marked(view, 1));
    EXPECT_FALSE(marked(view, 0));
}

// The path is passed trimmed of its surrounding spaces, radio index 1 gives clearSpreadsheet
// false, and both the wait window and the override cursor are gone once the run ends.
TEST_F(AnexosTest, AnexoIRunsUnderTheWaitWindowWithTheChosenInputs)
{
    const auto window = openWindow(annexServices());
    child<QComboBox>(*window, QStringLiteral("cbMesRef"))->setCurrentIndex(2);
    child<QLineEdit>(*window, QStringLiteral("edPlanAD"))->setText(QStringLiteral("  /dados/Planilha AD.xls  "));
    child<RadioGroup>(*window, QStringLiteral("rgLimpar"))->setItemIndex(1);
    QTreeWidget *view = list(*window);

    clickRow(view, 0);
    waitForRun(*window);

    EXPECT_TRUE(boxes->messages.empty());
    ASSERT_EQ(annexRuns.size(), 1u);
    EXPECT_EQ(annexRuns[0].month, 3);
    ASSERT_TRUE(annexRuns[0].spreadsheetPath.has_value());
    EXPECT_EQ(*annexRuns[0].spreadsheetPath, QStringLiteral("/dados/Planilha AD.xls"));
    EXPECT_FALSE(annexRuns[0].clearSpreadsheet);
    EXPECT_TRUE(waitWindowShown);
    EXPECT_TRUE(busyCursor);
    EXPECT_FALSE(waitWindowVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(marked(view, 0));
}

TEST_F(AnexosTest, BlankSpreadsheetPathIsNotGivenToAnexoI)
{
    const auto window = openWindow(annexServices());
    // Index 11 is December, month 12.
    child<QComboBox>(*window, QStringLiteral("cbMesRef"))->setCurrentIndex(11);
    child<QLineEdit>(*window, QStringLiteral("edPlanAD"))->setText(QStringLiteral("   "));
    clickRow(list(*window), 0);
    waitForRun(*window);
    ASSERT_EQ(annexRuns.size(), 1u);
    EXPECT_EQ(annexRuns[0].month, 12);
    EXPECT_FALSE(annexRuns[0].spreadsheetPath.has_value());
    // With the radio left at its default, clearSpreadsheet is true.
    EXPECT_TRUE(annexRuns[0].clearSpreadsheet);
}

// The thrown error's text reaches the fixture's failures list; the wait window and override cursor
// are removed, the row stays unmarked and the window no longer reports a running command.
TEST_F(AnexosTest, FailureOfAnexoIIsReportedAndTheWaitWindowIsGone)
{
    annexFails = true;
    const auto window = openWindow(annexServices());
    child<QComboBox>(*window, QStringLiteral("cbMesRef"))->setCurrentIndex(0);
    QTreeWidget *view = list(*window);
    clickRow(view, 0);
    waitForRun(*window);

    EXPECT_EQ(failures, QStringList{QStringLiteral("Field 'VALOR' not found")});
    EXPECT_FALSE(waitWindowVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(marked(view, 0));
    EXPECT_FALSE(window->commandRunning());
}

TEST_F(AnexosTest, ClickBesideTheRowsWithAMonthDoesNothing)
{
    const auto window = openWindow(annexServices());
    child<QComboBox>(*window, QStringLiteral("cbMesRef"))->setCurrentIndex(0);
    QTreeWidget *view = list(*window);
    // A selected row is not a target: with a month chosen, a click on the empty area below the
    // rows raises nothing and runs nothing.
    view->topLevelItem(1)->setSelected(true);
    clickBesideTheRows(view);
    EXPECT_TRUE(boxes->messages.empty());
    EXPECT_TRUE(annexRuns.empty());
    EXPECT_FALSE(marked(view, 0));
    EXPECT_FALSE(marked(view, 1));
}

TEST_F(AnexosTest, WithoutAnAnexoISideOnlyTheWaitWindowComesAndGoes)
{
    // Opened without annexServices: the run still shows and removes the wait window, raises
    // nothing and marks the row.
    const auto window = openWindow();
    child<QComboBox>(*window, QStringLiteral("cbMesRef"))->setCurrentIndex(0);
    QTreeWidget *view = list(*window);
    clickRow(view, 0);
    waitForRun(*window);
    EXPECT_TRUE(boxes->messages.empty());
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_FALSE(waitWindowVisible());
    EXPECT_TRUE(marked(view, 0));
}

} // namespace
