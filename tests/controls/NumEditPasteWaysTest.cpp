// The field's ways of pasting: Ctrl+V and the edit's own, Shift+Insert and the context menu's "Paste" (the
// middle button under an X server: NumEditSelectionTest). Each goes through the field's paste, so the
// clipboard is read as a number and typed as Ctrl+V types it; none puts the clipboard's text in raw.
#include "ControlsTestSupport.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>

#include <functional>
#include <utility>

using namespace vediv::controls;
using namespace vediv::controls::testing;

namespace {

// The field's context menu as the clerk opens it (right button or the menu key), still open.
QMenu *openContextMenu(TEvNumEdit &field)
{
    const QPoint at = field.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, field.mapToGlobal(at));
    QApplication::sendEvent(&field, &event);
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *menu = qobject_cast<QMenu *>(widget); menu && menu->isVisible())
            return menu;
    return nullptr;
}

// The edit's standard entry: by its object name where Qt gives one (6.5 on), else by its caption,
// which comes from the same translation as the edit's own ("&Paste\tCtrl+V").
QAction *menuAction(QMenu &menu, const char *name, const char *caption)
{
    for (QAction *action : menu.actions())
        if (action->objectName() == QLatin1String(name)
            || action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr(caption))
            return action;
    return nullptr;
}

void pasteFromTheMenu(TEvNumEdit &field)
{
    QMenu *menu = openContextMenu(field);
    ASSERT_NE(menu, nullptr) << "no context menu";
    QAction *paste = menuAction(*menu, "edit-paste", "&Paste");
    if (field.isReadOnly()) {
        // A read-only edit's menu offers no Paste, or none that can be chosen.
        EXPECT_TRUE(paste == nullptr || !paste->isEnabled());
    } else {
        ASSERT_NE(paste, nullptr) << "the menu has no Paste";
        ASSERT_TRUE(paste->isEnabled());
        paste->trigger();
    }
    menu->close();
}

struct PasteWay
{
    const char *name;
    std::function<void(TEvNumEdit &)> paste;
};

const PasteWay ways[] = {
    {"CtrlV", [](TEvNumEdit &field) { QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier); }},
    {"ShiftInsert", [](TEvNumEdit &field) { QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier); }},
    {"ContextMenu", pasteFromTheMenu},
};

void PrintTo(const PasteWay &way, std::ostream *out)
{
    *out << way.name;
}

class NumEditPasteWaysTest : public ::testing::TestWithParam<PasteWay>
{ };

TEST_P(NumEditPasteWaysTest, ReadsTheClipboardAsANumberAsCtrlVDoes)
{
    const struct
    {
        const char16_t *clipboard;
        int decimals;
        const char16_t *text;
        int beeps;
    } cases[] = {
        {u"80.000,01", 2, u"80000,01", 0},
        {u"R$ 1.234,5", 2, u"1234,5", 0},
        {u"-12", 2, u"12", 0},
        {u"1,239", 2, u"1,23", 1},
        {u"abc", 2, u"0", 0},
        {u"12,5", 0, u"125", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.clipboard).toStdString());
        FieldWindow w;
        TEvNumEdit &field = *w.field;
        field.setDecimals(c.decimals);
        field.setValue(7.0);
        w.enterField();
        QGuiApplication::clipboard()->setText(QString::fromUtf16(c.clipboard));
        BeepCounter beeps;
        GetParam().paste(field);
        EXPECT_EQ(field.text(), QString::fromUtf16(c.text));
        EXPECT_EQ(field.cursorPosition(), field.text().size());
        EXPECT_EQ(beeps.count, c.beeps);
    }
}

TEST_P(NumEditPasteWaysTest, AnAmbiguousClipboardLeavesTheFieldAsItWas)
{
    FieldWindow w;
    TEvNumEdit &field = *w.field;
    field.setValue(5.0);
    w.enterField();
    const QString before = field.text();
    QGuiApplication::clipboard()->setText(QStringLiteral("80.000"));
    BeepCounter beeps;
    GetParam().paste(field);
    EXPECT_EQ(field.text(), before);
}

// A point that separates no thousands ("12.5" read so is 125, ten times the amount) is no more guessed than
// "80.000": the field is told, as for an ambiguous amount, and keeps its value. Points that can separate
// thousands are read as such.
TEST_P(NumEditPasteWaysTest, APointThatSeparatesNoThousandsIsRefused)
{
    const struct
    {
        const char16_t *clipboard;
        const char16_t *text; // nullptr: refused
    } cases[] = {
        {u"ABC xyz -12.5 lixo", nullptr},
        {u"12.5", nullptr},
        {u"3.25", nullptr},
        {u"1.5,00", nullptr},
        {u"1.2345", nullptr},
        {u".5", nullptr},
        {u"1,234.56", nullptr},
        {u" 80.000 ", nullptr},
        {u"1.234,56", u"1234,56"},
        {u"R$ 1.234.567,8", u"1234567,8"},
        {u"R$ 80.000", u"80000"},
        {u"-12,5", u"12,5"},
        {u"abc 12,5 xyz", u"12,5"},
    };
    for (const auto &c : cases) {
        const QString clipboard = QString::fromUtf16(c.clipboard);
        SCOPED_TRACE(clipboard.toStdString());
        FieldWindow w;
        TEvNumEdit &field = *w.field;
        QStringList told;
        field.setOnAmbiguous([&told](TEvNumEdit &sender) { told << sender.ambiguousText(); });
        field.setValue(7.0);
        w.enterField();
        QGuiApplication::clipboard()->setText(clipboard);
        GetParam().paste(field);
        if (c.text == nullptr) {
            EXPECT_EQ(field.text(), QStringLiteral("7,00"));
            EXPECT_EQ(field.Value(), 7.0);
            EXPECT_EQ(told, QStringList{clipboard.trimmed()});
        } else {
            EXPECT_EQ(field.text(), QString::fromUtf16(c.text));
            EXPECT_TRUE(told.isEmpty());
        }
    }
}

TEST_P(NumEditPasteWaysTest, AReadOnlyFieldTakesNoPaste)
{
    FieldWindow w;
    TEvNumEdit &field = *w.field;
    field.setValue(5.0);
    w.enterField();
    // The same way pastes into the field while it may be written.
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    GetParam().paste(field);
    ASSERT_EQ(field.text(), QStringLiteral("99"));

    field.setReadOnly(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("77"));
    GetParam().paste(field);
    EXPECT_EQ(field.text(), QStringLiteral("99"));
}

INSTANTIATE_TEST_SUITE_P(Ways, NumEditPasteWaysTest, ::testing::ValuesIn(ways),
                         [](const ::testing::TestParamInfo<PasteWay> &info) { return std::string(info.param.name); });

// Undo and redo would bring back texts the field's rules never saw: the menu does not offer them.
TEST(NumEditContextMenuTest, OffersNoUndoNorRedo)
{
    FieldWindow w;
    TEvNumEdit &field = *w.field;
    w.enterField();
    QTest::keyClicks(&field, QStringLiteral("12"));
    QMenu *menu = openContextMenu(field);
    ASSERT_NE(menu, nullptr);
    for (const auto &[name, caption] : {std::pair{"edit-undo", "&Undo"}, std::pair{"edit-redo", "&Redo"}}) {
        const QAction *action = menuAction(*menu, name, caption);
        ASSERT_NE(action, nullptr) << name << " is not in the menu: nothing here would show it hidden";
        EXPECT_FALSE(action->isVisible()) << name;
    }
    menu->close();
}

} // namespace
