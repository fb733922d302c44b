// The numeric field under a real X server: the middle button pastes the X selection, which the
// offscreen platform does not have.
#include "ControlsTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

using namespace vediv::controls;
using namespace vediv::controls::testing;

struct Pasted
{
    QString text;
    QStringList told;
};

Pasted pasteInto(const QString &contents, bool middleButton)
{
    FieldWindow w;
    TEvNumEdit &field = *w.field;
    field.setValue(12.0);
    Pasted pasted;
    field.setOnAmbiguous([&pasted](TEvNumEdit &sender) { pasted.told << sender.ambiguousText(); });
    w.enterField();
    if (middleButton) {
        QGuiApplication::clipboard()->setText(contents, QClipboard::Selection);
        QTest::mouseClick(&field, Qt::MiddleButton, {}, QPoint(10, field.height() / 2));
    } else {
        QGuiApplication::clipboard()->setText(contents, QClipboard::Clipboard);
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    }
    pasted.text = field.text();
    return pasted;
}

TEST(NumEditSelectionTest, TheMiddleButtonPastesTheSelectionByTheRulesOfCtrlV)
{
    ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection()) << "this test runs under an X server";
    const char16_t *contents[] = {u"ABC xyz -12.5 lixo", u"-50000", u"80.000", u"1234,5", u"80.000,01", u"lixo"};
    for (const char16_t *c : contents) {
        const QString text = QString::fromUtf16(c);
        SCOPED_TRACE(text.toStdString());
        const Pasted byKey = pasteInto(text, false);
        const Pasted byMouse = pasteInto(text, true);
        EXPECT_EQ(byMouse.text, byKey.text);
        EXPECT_EQ(byMouse.told, byKey.told);
        for (const QChar ch : byMouse.text)
            EXPECT_TRUE(ch.isDigit() || ch == QLatin1Char(',') || ch == QLatin1Char('-')) << byMouse.text.toStdString();
    }
}

// "ABC xyz -12.5 lixo" selected elsewhere: the point separates no thousands, so reading it as one would
// make 125 of 12,5. The middle button refuses it as Ctrl+V does, telling the field, which keeps its value.
TEST(NumEditSelectionTest, TheMiddleButtonRefusesAPointThatSeparatesNoThousands)
{
    ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection()) << "this test runs under an X server";
    for (const char16_t *c : {u"ABC xyz -12.5 lixo", u"3.25", u"1.5,00"}) {
        const QString text = QString::fromUtf16(c);
        SCOPED_TRACE(text.toStdString());
        const Pasted byMouse = pasteInto(text, true);
        EXPECT_EQ(byMouse.text, QStringLiteral("12,00"));
        EXPECT_EQ(byMouse.told, QStringList{text});
    }
}

TEST(NumEditSelectionTest, AReadOnlyFieldTakesNoMiddleButtonPaste)
{
    FieldWindow w;
    TEvNumEdit &field = *w.field;
    field.setValue(5.0);
    field.setReadOnly(true);
    w.enterField();
    QGuiApplication::clipboard()->setText(QStringLiteral("99"), QClipboard::Selection);
    QTest::mouseClick(&field, Qt::MiddleButton, {}, QPoint(10, field.height() / 2));
    EXPECT_EQ(field.text(), QStringLiteral("5,00"));
}

} // namespace
