// The field's other ways of pasting, the edit's own (Shift+Insert): each goes through the field's paste,
// so the clipboard is read as a number and typed as Ctrl+V types it; none puts the clipboard's text in raw.
#include "ControlsTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>

#include <functional>

using namespace vediv::controls;
using namespace vediv::controls::testing;

namespace {

struct PasteWay
{
    const char *name;
    std::function<void(TEvNumEdit &)> paste;
};

const PasteWay ways[] = {
    {"ShiftInsert", [](TEvNumEdit &field) { QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier); }},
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

TEST_P(NumEditPasteWaysTest, AReadOnlyFieldTakesNoPaste)
{
    FieldWindow w;
    TEvNumEdit &field = *w.field;
    field.setValue(5.0);
    field.setReadOnly(true);
    w.enterField();
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    GetParam().paste(field);
    EXPECT_EQ(field.text(), QStringLiteral("5,00"));
}

INSTANTIATE_TEST_SUITE_P(Ways, NumEditPasteWaysTest, ::testing::ValuesIn(ways),
                         [](const ::testing::TestParamInfo<PasteWay> &info) { return std::string(info.param.name); });

} // namespace
