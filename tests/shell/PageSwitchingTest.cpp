#include "ShellTestFixture.h"

#include "shell/GroupBar.h"
#include "shell/MenuGroup.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

using namespace vediv;
using namespace vediv::shell;
using namespace vediv::shell::testing;

namespace {

class PageSwitchingTest : public ShellTest
{ };

TEST_F(PageSwitchingTest, MenuShowsItsPageAndTheMonthGroupOnlyOutsideSisOCP)
{
    const auto window = openWindow();
    const auto *stack = child<QStackedWidget>(*window, QStringLiteral("PageControl1"));
    const auto *monthGroup = child<MenuGroup>(*window, QStringLiteral("GroupBox1"));

    const struct
    {
        const char16_t *button;
        const char16_t *page;
        bool monthGroupShown;
    } steps[] = {
        {u"SpeedButton5", u"tsSISOCP", false},    {u"SpeedButton2", u"tsParametros", true},
        {u"SpeedButton5", u"tsSISOCP", false},    {u"SpeedButton4", u"tsAnexos", true},
        {u"SpeedButton5", u"tsSISOCP", false},    {u"SpeedButton7", u"tsSISADI", true},
        {u"SpeedButton7", u"tsSISADI", true},     {u"SpeedButton11", u"tsSIOPS", false},
        {u"SpeedButton2", u"tsParametros", true},
    };
    for (const auto &step : steps) {
        const QString button = QString::fromUtf16(step.button);
        // The SIOPS button is hidden and disabled; only the program itself could press it.
        auto *pushButton = child<QPushButton>(*window, button);
        if (!pushButton->isEnabled()) {
            pushButton->setEnabled(true);
            pushButton->click();
            pushButton->setEnabled(false);
        } else {
            pushButton->click();
        }
        EXPECT_EQ(stack->currentWidget()->objectName(), QString::fromUtf16(step.page)) << button.toStdString();
        EXPECT_EQ(!monthGroup->isHidden(), step.monthGroupShown) << button.toStdString();
        EXPECT_TRUE(pushButton->isChecked());
    }
}

TEST_F(PageSwitchingTest, OnlyOneGroupOfTheBarIsOpen)
{
    const auto window = openWindow();
    auto *monthGroup = child<MenuGroup>(*window, QStringLiteral("GroupBox1"));
    auto *menuGroup = child<MenuGroup>(*window, QStringLiteral("RzGroup2"));

    monthGroup->header()->click();
    EXPECT_TRUE(monthGroup->isOpen());
    EXPECT_FALSE(menuGroup->isOpen());

    menuGroup->header()->click();
    EXPECT_FALSE(monthGroup->isOpen());
    EXPECT_TRUE(menuGroup->isOpen());

    // An open group's header closes it.
    menuGroup->header()->click();
    EXPECT_FALSE(monthGroup->isOpen());
    EXPECT_FALSE(menuGroup->isOpen());
}

TEST_F(PageSwitchingTest, HiddenMonthGroupComesBackAsItWas)
{
    const auto window = openWindow();
    auto *monthGroup = child<MenuGroup>(*window, QStringLiteral("GroupBox1"));
    monthGroup->header()->click();
    child<QPushButton>(*window, QStringLiteral("SpeedButton5"))->click();
    EXPECT_TRUE(monthGroup->isHidden());
    child<QPushButton>(*window, QStringLiteral("SpeedButton2"))->click();
    EXPECT_FALSE(monthGroup->isHidden());
    EXPECT_TRUE(monthGroup->isOpen());
}

TEST_F(PageSwitchingTest, SairClosesTheWindow)
{
    const auto window = openWindow();
    child<QPushButton>(*window, QStringLiteral("spfechar"))->click();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(PageSwitchingTest, EscOnTheWindowItselfClosesIt)
{
    const auto window = openWindow();
    window->setFocus();
    ASSERT_EQ(window->focusWidget(), window.get());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(PageSwitchingTest, EscInAFieldDoesNothing)
{
    const auto window = openWindow();
    child<QPushButton>(*window, QStringLiteral("SpeedButton5"))->click();
    auto *path = child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"));
    path->setFocus();
    ASSERT_EQ(window->focusWidget(), path);
    QTest::keyClick(path, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(path->text(), QStringLiteral("c:\\Arquivos de programas\\SisOcp\\Imp_QALO.txt"));
}

} // namespace
