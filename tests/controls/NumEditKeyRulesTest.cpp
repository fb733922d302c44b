// The numeric field's key rules, one typed key at a time: (start text, selection, caret, key) ->
// (text, caret, beeps).
#include "ControlsTestSupport.h"

#include <QKeyEvent>

using namespace vediv::controls;
using namespace vediv::controls::testing;

namespace {

enum class Key { Char, Backspace, Enter, Escape, CtrlC, CtrlX };

struct KeyCase
{
    const char *name;
    const char16_t *start;
    int selectionStart; // -1: nothing selected
    int selectionLength;
    int caret;
    Key kind;
    char16_t typed;
    const char16_t *text;
    int caretAfter;
    int beeps;
    int decimals = 2;
    int width = 200;
    bool enabledButton = true;
};

const KeyCase keyCases[] = {
    {"digit goes in at the caret", u"12", -1, 0, 2, Key::Char, u'3', u"123", 3, 0},
    {"digit replaces the selection", u"12,34", 0, 2, 0, Key::Char, u'9', u"9,34", 1, 0},
    {"letter is refused with a beep", u"12", -1, 0, 2, Key::Char, u'a', u"12", 2, 1},
    {"blank is refused with a beep", u"12", -1, 0, 2, Key::Char, u' ', u"12", 2, 1},
    {"C with the button disabled is refused", u"12", -1, 0, 2, Key::Char, u'c', u"12", 2, 1, 2, 200, false},
    {"Enter is never inserted and never beeps", u"12", -1, 0, 2, Key::Enter, 0, u"12", 2, 0},
    {"Esc is never inserted", u"12", -1, 0, 2, Key::Escape, 0, u"12", 2, 0},
    {"full stop becomes the decimal separator", u"12", -1, 0, 2, Key::Char, u'.', u"12,", 3, 0},
    {"comma is the decimal separator", u"12", -1, 0, 2, Key::Char, u',', u"12,", 3, 0},
    {"no separator with no decimals", u"12", -1, 0, 2, Key::Char, u',', u"12", 2, 1, 0},
    {"digits go in with no decimals", u"12", -1, 0, 2, Key::Char, u'5', u"125", 3, 0, 0},
    {"second separator moves the caret after the first", u"12,34", -1, 0, 1, Key::Char, u',', u"12,34", 3, 0},
    {"second separator typed as full stop too", u"12,34", -1, 0, 0, Key::Char, u'.', u"12,34", 3, 0},
    {"separator cuts what goes beyond the places", u"12345", -1, 0, 1, Key::Char, u',', u"1,23", 2, 0},
    {"separator with three places", u"1234567", -1, 0, 2, Key::Char, u',', u"12,345", 3, 0, 3},
    {"separator replaces the whole text", u"12,34", 0, 5, 5, Key::Char, u',', u",", 1, 0},
    {"full decimals: digit after the comma shifts the others", u"12,34", -1, 0, 3, Key::Char, u'5', u"12,53", 4, 0},
    {"full decimals: digit in the middle", u"12,34", -1, 0, 4, Key::Char, u'5', u"12,35", 5, 0},
    {"full decimals: digit at the end beeps", u"12,34", -1, 0, 5, Key::Char, u'5', u"12,34", 5, 1},
    {"full decimals: Backspace at the end removes the last", u"12,34", -1, 0, 5, Key::Backspace, 0, u"12,3", 4, 0},
    {"full decimals: digit before the comma goes in", u"12,34", -1, 0, 2, Key::Char, u'5', u"125,34", 3, 0},
    {"short decimals take the digit", u"12,3", -1, 0, 4, Key::Char, u'4', u"12,34", 5, 0},
    {"full decimals: copy drops no digit", u"12,34", -1, 0, 3, Key::CtrlC, 0, u"12,34", 3, 0},
    {"full decimals: cut drops no digit", u"12,34", -1, 0, 3, Key::CtrlX, 0, u"12,34", 3, 0},
    {"minus on zero changes nothing", u"0,00", -1, 0, 4, Key::Char, u'-', u"0,00", 4, 0},
    {"minus on an empty field changes nothing", u"", -1, 0, 0, Key::Char, u'-', u"", 0, 0},
    {"minus makes a positive value negative", u"12,50", -1, 0, 5, Key::Char, u'-', u"-12,50", 6, 0},
    {"minus keeps the caret among the digits", u"12,50", -1, 0, 1, Key::Char, u'-', u"-12,50", 2, 0},
    {"minus makes a negative value positive", u"-12,50", -1, 0, 6, Key::Char, u'-', u"12,50", 5, 0},
    {"minus replaces the whole text", u"80000,00", 0, 8, 8, Key::Char, u'-', u"-", 1, 0},
    {"negative: digit at the start is refused", u"-12", -1, 0, 0, Key::Char, u'5', u"-12", 0, 1},
    {"negative: minus at the start toggles", u"-12", -1, 0, 0, Key::Char, u'-', u"12", 0, 0},
    {"negative: digit after the sign goes in", u"-12", -1, 0, 1, Key::Char, u'5', u"-512", 2, 0},
    {"negative: letter at the start beeps once", u"-12", -1, 0, 0, Key::Char, u'x', u"-12", 0, 1},
    {"Backspace removes before the caret", u"123", -1, 0, 2, Key::Backspace, 0, u"13", 1, 0},
    {"narrow field drops a digit silently", u"123456789012", -1, 0, 12, Key::Char, u'1', u"123456789012", 12, 0, 2, 60},
    {"narrow field drops the separator silently", u"123456789012", -1, 0, 12, Key::Char, u',', u"123456789012", 12, 0,
     2, 60},
    {"narrow field still takes a digit over a selection", u"123456789012", 0, 12, 12, Key::Char, u'7', u"7", 1, 0, 2,
     60},
    {"narrow field: minus still toggles a negative value", u"-12345678901", -1, 0, 12, Key::Char, u'-', u"12345678901",
     11, 0, 2, 60},
    {"narrow field refuses a letter with a beep", u"123456789012", -1, 0, 12, Key::Char, u'a', u"123456789012", 12, 1,
     2, 60},
};

class NumEditKeyRulesTest : public ::testing::TestWithParam<KeyCase>
{ };

TEST_P(NumEditKeyRulesTest, TypedKey)
{
    const KeyCase &c = GetParam();
    FieldWindow w(c.width);
    TEvNumEdit &field = *w.field;
    field.setDecimals(c.decimals);
    field.setEnabledBtn(c.enabledButton);
    w.enterField();
    ASSERT_TRUE(field.hasFocus());
    field.setText(QString::fromUtf16(c.start));
    if (c.selectionStart >= 0)
        field.setSelection(c.selectionStart, c.selectionLength);
    else
        field.setCursorPosition(c.caret);
    int windowKeys = 0;
    struct KeyWatcher : QObject
    {
        int *count;
        explicit KeyWatcher(int *c) : count(c) { }
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent *>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Escape)
                    ++*count;
            }
            return false;
        }
    } watcher(&windowKeys);
    w.window->installEventFilter(&watcher);

    BeepCounter beeps;
    switch (c.kind) {
    case Key::Char:
        QTest::keyClick(&field, char(c.typed));
        break;
    case Key::Backspace:
        QTest::keyClick(&field, Qt::Key_Backspace);
        break;
    case Key::Enter:
        QTest::keyClick(&field, Qt::Key_Return);
        break;
    case Key::Escape:
        QTest::keyClick(&field, Qt::Key_Escape);
        break;
    case Key::CtrlC:
        QTest::keyClick(&field, Qt::Key_C, Qt::ControlModifier);
        break;
    case Key::CtrlX:
        QTest::keyClick(&field, Qt::Key_X, Qt::ControlModifier);
        break;
    }
    EXPECT_EQ(field.text(), QString::fromUtf16(c.text));
    EXPECT_EQ(field.cursorPosition(), c.caretAfter);
    EXPECT_EQ(beeps.count, c.beeps);
    // Enter and Esc reach the window as key-downs of their own.
    EXPECT_EQ(windowKeys, c.kind == Key::Enter || c.kind == Key::Escape ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, NumEditKeyRulesTest, ::testing::ValuesIn(keyCases),
                         [](const ::testing::TestParamInfo<KeyCase> &info) {
                             std::string name = info.param.name;
                             for (char &ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace
