// The calculator's keys, one run a row: (opened on, keys) -> (display, ValBuffer, LastEnter).
#include "ControlsTestSupport.h"

#include "controls/TFrmNumEdCalc.h"

#include <QLabel>
#include <QPushButton>

using namespace vediv::controls;
using namespace vediv::controls::testing;

namespace {

void typeInto(TFrmNumEdCalc &calculator, const QString &keys)
{
    for (QChar c : keys) {
        switch (c.unicode()) {
        case u'\b':
            QTest::keyClick(&calculator, Qt::Key_Backspace);
            break;
        case u'\x1b':
            QTest::keyClick(&calculator, Qt::Key_Escape);
            break;
        case u'\r':
            QTest::keyClick(&calculator, Qt::Key_Return);
            break;
        case u'·':
            QTest::sendKeyEvent(QTest::Click, &calculator, Qt::Key_periodcentered, QString(c), Qt::NoModifier);
            break;
        default:
            QTest::keyClick(&calculator, char(c.unicode()));
            break;
        }
    }
}

TEST(CalculatorTest, KeysAndOperations)
{
    const struct
    {
        double opened;
        const char16_t *keys;
        const char16_t *display;
        double valBuffer;
        const char16_t *lastEnter;
        TFrmNumEdCalc::TOperator op;
    } cases[] = {
        {80000, u"+5=", u"80005", 80005, u"", TFrmNumEdCalc::TOperator::None},
        {80000, u"+5\r", u"80005", 80005, u"", TFrmNumEdCalc::TOperator::None},
        {0, u"2+3*4=", u"20", 20, u"", TFrmNumEdCalc::TOperator::None},
        {0, u"10-4/2=", u"3", 3, u"", TFrmNumEdCalc::TOperator::None},
        {0, u"5/0=", u"E", 0, u"", TFrmNumEdCalc::TOperator::None},
        {80000, u"++", u"80000", 80000, u"", TFrmNumEdCalc::TOperator::Plus},
        {80000, u"+-", u"80000", 80000, u"", TFrmNumEdCalc::TOperator::Minus},
        {0, u"123456789012345", u"12345678901234", 0, u"12345678901234", TFrmNumEdCalc::TOperator::None},
        {0, u"1,,5", u"1,5", 0, u"1,5", TFrmNumEdCalc::TOperator::None},
        {0, u"1.5", u"1,5", 0, u"1,5", TFrmNumEdCalc::TOperator::None},
        {0, u"1·5", u"1,5", 0, u"1,5", TFrmNumEdCalc::TOperator::None},
        {0, u"12\b", u"1", 0, u"1", TFrmNumEdCalc::TOperator::None},
        {0, u"1\b", u"0", 0, u"", TFrmNumEdCalc::TOperator::None},
        {200, u"+10%", u"20", 200, u"20", TFrmNumEdCalc::TOperator::Plus},
        {200, u"+10%=", u"220", 220, u"", TFrmNumEdCalc::TOperator::None},
        {200, u"%", u"200", 200, u"", TFrmNumEdCalc::TOperator::None},
        {0, u"5t", u"-5", 0, u"-5", TFrmNumEdCalc::TOperator::None},
        {0, u"5tt", u"5", 0, u"5", TFrmNumEdCalc::TOperator::None},
        {80000, u"t", u"-80000", -80000, u"", TFrmNumEdCalc::TOperator::None},
        {80000, u"T", u"-80000", -80000, u"", TFrmNumEdCalc::TOperator::None},
        {0, u"12\x1b", u"0", 0, u"", TFrmNumEdCalc::TOperator::None},
        {80000,
         u"+12\x1b"
         u"3=",
         u"80003", 80003, u"", TFrmNumEdCalc::TOperator::None},
        {80000, u"+5l", u"0", 0, u"", TFrmNumEdCalc::TOperator::None},
        {0, u"99999999*99999999=", u"E", 9999999800000001.0, u"", TFrmNumEdCalc::TOperator::None},
        {0, u"99999999*10000000=", u"999999990000000", 999999990000000.0, u"", TFrmNumEdCalc::TOperator::None},
        {0, u"5=", u"5", 0, u"5", TFrmNumEdCalc::TOperator::None},
        {0, u"7+=", u"7", 7, u"", TFrmNumEdCalc::TOperator::Plus},
        {0, u",+2=", u"2", 2, u"", TFrmNumEdCalc::TOperator::None},
        {0, u"1/3=", u"0,333333333333333", 1.0 / 3.0, u"", TFrmNumEdCalc::TOperator::None},
        {0, u"xyz", u"0", 0, u"", TFrmNumEdCalc::TOperator::None},
    };
    TEvNumEdit field;
    for (const auto &c : cases) {
        const QString keys = QString::fromUtf16(c.keys);
        SCOPED_TRACE(keys.toStdString() + " opened on " + std::to_string(c.opened));
        TFrmNumEdCalc calculator(field);
        calculator.prepare(c.opened);
        EXPECT_EQ(calculator.displayText(), c.opened == 0 ? QStringLiteral("0") : QString::number(c.opened, 'f', 0));
        typeInto(calculator, keys);
        EXPECT_EQ(calculator.displayText(), QString::fromUtf16(c.display));
        EXPECT_DOUBLE_EQ(calculator.ValBuffer(), c.valBuffer);
        EXPECT_EQ(calculator.LastEnter(), QString::fromUtf16(c.lastEnter));
        EXPECT_EQ(calculator.Operator(), c.op);
    }
}

TEST(CalculatorTest, TheWindowAsLaidOut)
{
    TEvNumEdit field;
    TFrmNumEdCalc calculator(field);
    EXPECT_EQ(calculator.windowTitle(), QStringLiteral("Calculadora"));
    EXPECT_EQ(calculator.size(), QSize(124, 166));
    EXPECT_TRUE(calculator.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(calculator.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    const auto *display = calculator.findChild<QLabel *>(QStringLiteral("PanDisplay"));
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->text(), QStringLiteral("0"));
    EXPECT_TRUE(display->font().bold());
    EXPECT_TRUE(display->alignment().testFlag(Qt::AlignRight));

    const struct
    {
        const char *name;
        int x;
        int y;
        int width;
        const char16_t *caption;
    } buttons[] = {
        {"BtnCE", 2, 26, 27, u"CE"},    {"BtnC", 33, 26, 27, u"C"},    {"BtnSgn", 64, 26, 27, u"±"},
        {"BtnPerc", 95, 26, 27, u"%"},  {"Btn7", 2, 48, 27, u"7"},     {"Btn8", 33, 48, 27, u"8"},
        {"Btn9", 64, 48, 27, u"9"},     {"BtnMult", 95, 48, 27, u"×"}, {"Btn4", 2, 70, 27, u"4"},
        {"Btn5", 33, 70, 27, u"5"},     {"Btn6", 64, 70, 27, u"6"},    {"BtnDiv", 95, 70, 27, u"÷"},
        {"Btn1", 2, 92, 27, u"1"},      {"Btn2", 33, 92, 27, u"2"},    {"Btn3", 64, 92, 27, u"3"},
        {"BtnSub", 95, 92, 27, u"−"},   {"Btn0", 2, 114, 27, u"0"},    {"BtnSep", 33, 114, 27, u","},
        {"BtnRes", 64, 114, 27, u"="},  {"BtnAdd", 95, 114, 27, u"+"}, {"BtnCancel", 2, 145, 58, u"&Cancelar"},
        {"BtnOK", 64, 145, 58, u"&OK"},
    };
    for (const auto &b : buttons) {
        const auto *button = calculator.findChild<QPushButton *>(QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->geometry(), QRect(b.x, b.y, b.width, 19)) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf16(b.caption)) << b.name;
    }
    const auto colour = [&](const char *name) {
        return calculator.findChild<QPushButton *>(QString::fromLatin1(name))->palette().color(QPalette::ButtonText);
    };
    EXPECT_EQ(colour("BtnCE"), QColor(Qt::red));
    EXPECT_EQ(colour("BtnC"), QColor(Qt::red));
    EXPECT_EQ(colour("BtnRes"), QColor(0x80, 0, 0));
}

TEST(CalculatorTest, ButtonsDoWhatTheirKeysDo)
{
    TEvNumEdit field;
    TFrmNumEdCalc calculator(field);
    calculator.prepare(0);
    for (const char *name : {"Btn2", "BtnAdd", "Btn3", "BtnMult", "Btn4", "BtnRes"})
        QTest::mouseClick(calculator.findChild<QPushButton *>(QString::fromLatin1(name)), Qt::LeftButton);
    EXPECT_EQ(calculator.displayText(), QStringLiteral("20"));
}

TEST(CalculatorTest, DraggingTheBackgroundOrTheDisplayMovesTheWindow)
{
    TEvNumEdit field;
    TFrmNumEdCalc calculator(field);
    calculator.move(100, 100);
    calculator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&calculator));
    const QPoint start = calculator.pos();
    // On the display (it lets the press through to the window) and then on the background.
    for (const QPoint grab : {QPoint(60, 10), QPoint(60, 140)}) {
        const QPoint before = calculator.pos();
        QTest::mousePress(&calculator, Qt::LeftButton, Qt::NoModifier, grab);
        QMouseEvent move(QEvent::MouseMove, QPointF(grab + QPoint(30, 20)),
                         QPointF(calculator.mapToGlobal(grab + QPoint(30, 20))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&calculator, &move);
        QTest::mouseRelease(&calculator, Qt::LeftButton, Qt::NoModifier, grab + QPoint(30, 20));
        EXPECT_EQ(calculator.pos(), before + QPoint(30, 20));
    }
    EXPECT_EQ(calculator.pos(), start + QPoint(60, 40));
    calculator.hide();
}

} // namespace
