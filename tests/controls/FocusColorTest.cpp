#include "ControlsTestSupport.h"

#include "controls/TEvFocusColor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace vediv::controls;
using namespace vediv::controls::testing;

namespace {

const QColor moneyGreen(0xC0, 0xDC, 0xC0);

// A shown, active window with two edits, a combo box, a list, a button and a memo.
struct FocusWindow
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit *first = new QLineEdit(window.get());
    QLineEdit *second = new QLineEdit(window.get());
    QComboBox *combo = new QComboBox(window.get());
    QListWidget *list = new QListWidget(window.get());
    QPushButton *button = new QPushButton(QStringLiteral("OK"), window.get());
    QPlainTextEdit *memo = new QPlainTextEdit(window.get());
    QTreeWidget *tree = new QTreeWidget(window.get());

    FocusWindow()
    {
        auto *layout = new QVBoxLayout(window.get());
        for (QWidget *w : std::initializer_list<QWidget *>{first, second, combo, list, button, memo, tree})
            layout->addWidget(w);
        combo->setEditable(true);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        button->setFocus();
    }
};

QColor base(const QWidget &w)
{
    return w.palette().color(QPalette::Base);
}

TEST(FocusColorTest, DefaultsAreTheTooltipColourAndTheWindowsFont)
{
    QWidget owner;
    owner.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    TEvFocusColor focus(&owner);
    EXPECT_TRUE(focus.ChangeColor());
    EXPECT_TRUE(focus.ChangeFont());
    EXPECT_EQ(focus.Color(), QApplication::palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(focus.Font(), owner.font());
    EXPECT_EQ(focus.Controls(),
              TEvFocusColor::TFocusControls(TEvFocusColor::fcEdit | TEvFocusColor::fcMemo | TEvFocusColor::fcComboBox
                                            | TEvFocusColor::fcListBox | TEvFocusColor::fcRichEdit));
    EXPECT_EQ(focus.SkipTag(), 0);
    EXPECT_TRUE(focus.SpecialControls().isEmpty());
}

TEST(FocusColorTest, MovingBetweenTwoEditsRestoresTheFirstBeforeTheSecondIsPainted)
{
    FocusWindow w;
    const QColor own = base(*w.first);
    TEvFocusColor focus(w.window.get());
    focus.setColor(moneyGreen);
    QFont bold = w.window->font();
    bold.setBold(true);
    focus.setFont(bold, Qt::darkBlue);
    QColor firstWhenSecondCame;
    focus.setOnChangeControl([&](TEvFocusColor &, QWidget &control, bool &) {
        if (&control == w.second)
            firstWhenSecondCame = base(*w.first);
    });

    w.first->setFocus();
    EXPECT_EQ(TEvFocusColor::highlighted(), w.first);
    EXPECT_EQ(base(*w.first), moneyGreen);
    EXPECT_TRUE(w.first->font().bold());
    EXPECT_EQ(w.first->palette().color(QPalette::Text), QColor(Qt::darkBlue));

    w.second->setFocus();
    EXPECT_EQ(firstWhenSecondCame, own);
    EXPECT_EQ(base(*w.first), own);
    EXPECT_FALSE(w.first->font().bold());
    EXPECT_FALSE(w.first->testAttribute(Qt::WA_SetPalette));
    EXPECT_EQ(base(*w.second), moneyGreen);

    // A button does not qualify: the edit is given back and nothing else is painted.
    w.button->setFocus();
    EXPECT_EQ(TEvFocusColor::highlighted(), nullptr);
    EXPECT_EQ(base(*w.second), own);
    EXPECT_NE(base(*w.button), moneyGreen);
}

TEST(FocusColorTest, AControlWithItsOwnPaletteGetsItBack)
{
    FocusWindow w;
    QPalette yellow = w.first->palette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    w.first->setPalette(yellow);
    TEvFocusColor focus(w.window.get());
    focus.setColor(moneyGreen);
    w.first->setFocus();
    EXPECT_EQ(base(*w.first), moneyGreen);
    w.second->setFocus();
    EXPECT_EQ(base(*w.first), QColor(Qt::yellow));
    EXPECT_TRUE(w.first->testAttribute(Qt::WA_SetPalette));
}

TEST(FocusColorTest, KindsSkipTagRefusalAndSpecialControls)
{
    FocusWindow w;
    TEvFocusColor focus(w.window.get());
    focus.setColor(moneyGreen);

    // The editable combo box is highlighted as a whole; a list box and a memo by default.
    w.combo->setFocus();
    EXPECT_EQ(TEvFocusColor::highlighted(), w.combo);
    w.list->setFocus();
    EXPECT_EQ(TEvFocusColor::highlighted(), w.list);
    w.memo->setFocus();
    EXPECT_EQ(TEvFocusColor::highlighted(), w.memo);
    // A tree view is not among the defaults; it is once asked for.
    w.tree->setFocus();
    EXPECT_EQ(TEvFocusColor::highlighted(), nullptr);
    focus.setControls(focus.Controls() | TEvFocusColor::fcTreeView);
    w.first->setFocus();
    w.tree->setFocus();
    EXPECT_EQ(TEvFocusColor::highlighted(), w.tree);

    // The skip tag.
    w.second->setProperty("tag", 66);
    focus.setSkipTag(66);
    w.second->setFocus();
    EXPECT_EQ(TEvFocusColor::highlighted(), nullptr);
    EXPECT_NE(base(*w.second), moneyGreen);
    focus.setSkipTag(0);

    // The owner refuses one control.
    focus.setOnChangeControl([&](TEvFocusColor &, QWidget &control, bool &allow) { allow = &control != w.first; });
    w.first->setFocus();
    EXPECT_EQ(TEvFocusColor::highlighted(), nullptr);
    focus.setOnChangeControl({});

    // A button by its class name.
    w.button->setFocus();
    EXPECT_EQ(TEvFocusColor::highlighted(), nullptr);
    focus.setSpecialControls({QStringLiteral("QPushButton")});
    EXPECT_EQ(TEvFocusColor::highlighted(), w.button);
}

TEST(FocusColorTest, ChangingAPropertyRunsTheStepsAgainOnTheFocusedControl)
{
    FocusWindow w;
    TEvFocusColor focus(w.window.get());
    focus.setColor(moneyGreen);
    w.first->setFocus();
    const QColor own = base(*w.second);
    focus.setColor(Qt::cyan);
    EXPECT_EQ(base(*w.first), QColor(Qt::cyan));
    focus.setChangeColor(false);
    EXPECT_EQ(base(*w.first), own);
    focus.setChangeFont(false);
    EXPECT_EQ(TEvFocusColor::highlighted(), nullptr);
    focus.setChangeColor(true);
    EXPECT_EQ(base(*w.first), QColor(Qt::cyan));
}

TEST(FocusColorTest, ADestroyedControlIsForgotten)
{
    FocusWindow w;
    TEvFocusColor focus(w.window.get());
    w.first->setFocus();
    EXPECT_EQ(TEvFocusColor::highlighted(), w.first);
    const QWidget *gone = w.first;
    delete w.first;
    w.first = nullptr;
    EXPECT_NE(TEvFocusColor::highlighted(), gone);
    w.second->setFocus();
    EXPECT_EQ(TEvFocusColor::highlighted(), w.second);
}

} // namespace
