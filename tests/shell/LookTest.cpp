// The main window's focus colour and flat style: the focused field in money green, the page's
// controls drawn flat, the "Sair" button and the menu buttons (tag 66) in their own look.
#include "ShellTestFixture.h"

#include "controls/TEvNumEdit.h"
#include "controls/TEvXPStyle.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vediv;
using namespace vediv::shell;
using namespace vediv::shell::testing;

namespace {

// Base colour the tests expect a field to take while it has focus.
const QColor moneyGreen(0xC0, 0xDC, 0xC0);

class LookTest : public ShellTest
{ };

// Focus changes need an active window, so the test waits for activation before moving focus
// between the fields.
TEST_F(LookTest, FocusedFieldIsMoneyGreenAndGivesItBackWhenLeft)
{
    const auto window = openWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    child<QPushButton>(*window, QStringLiteral("SpeedButton5"))->click();
    auto *path = child<QLineEdit>(*window, QStringLiteral("edDirSISOCP"));
    auto *threshold = child<controls::TEvNumEdit>(*window, QStringLiteral("edtAcima"));
    // edtAcima's base colour before it takes focus. edDirSISOCP must return to this colour once
    // focus leaves it.
    const QColor own = threshold->palette().color(QPalette::Base);

    // Unfocused, the number shows with a thousands separator. Once focused it drops to "80000,00",
    // which is also all selected, ready for retyping.
    EXPECT_EQ(threshold->shownText(), QStringLiteral("80.000,00"));
    path->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(path->palette().color(QPalette::Base), moneyGreen);
    threshold->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(threshold->palette().color(QPalette::Base), moneyGreen);
    // Taking the focus colour leaves the field's font equal to the window's.
    EXPECT_EQ(threshold->font(), window->font());
    EXPECT_EQ(path->palette().color(QPalette::Base), own);
    EXPECT_EQ(threshold->shownText(), QStringLiteral("80000,00"));
    EXPECT_EQ(threshold->selectedText(), QStringLiteral("80000,00"));
}

TEST_F(LookTest, PageControlsAreFlatAndTheTaggedButtonsKeepTheirLook)
{
    const auto window = openWindow();
    // Fields, buttons, boxes and the list of the page all carry the flat style.
    for (const char16_t *name : {u"edDirSISOCP", u"edtAcima", u"cbSemestre", u"SpeedButton6", u"ProgressBar1",
                                 u"GroupBoxParametros", u"edPlanAD", u"ListView1", u"rgLimpar"})
        EXPECT_TRUE(controls::TEvXPStyle::hasStyle(*child<QWidget>(*window, QString::fromUtf16(name))))
            << QString::fromUtf16(name).toStdString();
    // The close button and the tagged menu buttons are left without the flat style.
    for (const char16_t *name : {u"spfechar", u"SpeedButton2", u"SpeedButton4", u"SpeedButton5", u"SpeedButton7"})
        EXPECT_FALSE(controls::TEvXPStyle::hasStyle(*child<QWidget>(*window, QString::fromUtf16(name))))
            << QString::fromUtf16(name).toStdString();
    // The window's own look comes from its style sheet resource.
    EXPECT_TRUE(window->styleSheet().contains(QStringLiteral("QFrame#topBand")));
    // The window's style sheet styles the top band but leaves progress bars to the flat style.
    EXPECT_FALSE(window->styleSheet().contains(QStringLiteral("QProgressBar")));
}

} // namespace
