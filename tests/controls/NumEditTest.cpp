#include "ControlsTestSupport.h"

#include "controls/TEvBtnNumEdit.h"
#include "controls/TFrmNumEdCalc.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

using namespace vediv::controls;
using namespace vediv::controls::testing;

namespace {

TEST(NumEditTest, DefaultsOfEveryProperty)
{
    TEvNumEdit field;
    EXPECT_DOUBLE_EQ(field.Value(), 0.0);
    EXPECT_EQ(field.Decimals(), 2);
    EXPECT_TRUE(field.ShowSeparator());
    EXPECT_FALSE(field.ShowButton());
    EXPECT_EQ(field.Alignment(), TEvNumEdit::TAlignment::taRightJustify);
    EXPECT_TRUE(field.AutoHideCalculator());
    EXPECT_DOUBLE_EQ(field.MinValue(), 0.0);
    EXPECT_DOUBLE_EQ(field.MaxValue(), 0.0);
    EXPECT_TRUE(field.EnabledBtn());
    EXPECT_EQ(field.HintBtn(), QString());
    EXPECT_FALSE(field.Glyph().isNull());
    EXPECT_EQ(field.Glyph().toImage(), TEvBtnNumEdit::defaultGlyph().toImage());
    // With no button shown, the button has no size.
    EXPECT_EQ(field.button()->size(), QSize(0, 0));
}

TEST(NumEditTest, ValueIsShownGroupedUnfocusedAndFixedWhileEdited)
{
    FieldWindow w;
    TEvNumEdit &field = *w.field;
    field.setValue(80000.0);
    EXPECT_EQ(field.text(), QStringLiteral("80000,00"));
    EXPECT_EQ(field.shownText(), QStringLiteral("80.000,00"));
    field.setShowSeparator(false);
    EXPECT_EQ(field.shownText(), QStringLiteral("80000,00"));
    field.setShowSeparator(true);

    w.enterField();
    EXPECT_TRUE(field.editing());
    EXPECT_EQ(field.shownText(), QStringLiteral("80000,00"));
    EXPECT_EQ(field.selectedText(), QStringLiteral("80000,00"));
    EXPECT_DOUBLE_EQ(field.OriginalValue(), 80000.0);

    w.other->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(field.editing());
    EXPECT_EQ(field.shownText(), QStringLiteral("80.000,00"));
}

TEST(NumEditTest, WritingValueAndDecimalsRewritesTheText)
{
    FieldWindow w;
    TEvNumEdit &field = *w.field;
    field.setValue(1234.5678);
    EXPECT_EQ(field.text(), QStringLiteral("1234,57"));
    field.setDecimals(4);
    EXPECT_EQ(field.text(), QStringLiteral("1234,5700"));
    field.setDecimals(0);
    EXPECT_EQ(field.text(), QStringLiteral("1235"));
    w.enterField();
    field.setValue(12.0);
    EXPECT_EQ(field.selectedText(), QStringLiteral("12"));
}

TEST(NumEditTest, EnteringRewritesAndLeavingSetsTheModifiedFlag)
{
    FieldWindow w;
    TEvNumEdit &field = *w.field;
    field.setText(QStringLiteral("1.234,5"));
    int entered = 0;
    int exited = 0;
    QObject::connect(&field, &TEvNumEdit::entered, [&] { ++entered; });
    QObject::connect(&field, &TEvNumEdit::exited, [&] { ++exited; });
    w.enterField();
    EXPECT_EQ(field.text(), QStringLiteral("1234,50"));
    EXPECT_EQ(entered, 1);

    w.other->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(field.isModified());
    EXPECT_EQ(exited, 1);

    w.enterField();
    QTest::keyClicks(&field, QStringLiteral("75,3"));
    w.other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(field.text(), QStringLiteral("75,30"));
    EXPECT_TRUE(field.isModified());
    EXPECT_EQ(exited, 2);
}

TEST(NumEditTest, AMouseClickThatGivesTheFocusSelectsAll)
{
    FieldWindow w;
    TEvNumEdit &field = *w.field;
    field.setValue(80000.0);
    w.other->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(&field, Qt::LeftButton, Qt::NoModifier, QPoint(10, field.height() / 2));
    EXPECT_TRUE(field.hasFocus());
    EXPECT_EQ(field.selectedText(), QStringLiteral("80000,00"));
    // A second click places the caret as usual.
    QTest::mouseClick(&field, Qt::LeftButton, Qt::NoModifier, QPoint(field.width() - 10, field.height() / 2));
    EXPECT_FALSE(field.hasSelectedText());
}

TEST(NumEditTest, RangeKeepsTheFocusAndBeepsOrCallsTheHandler)
{
    const struct
    {
        double min;
        double max;
        const char16_t *typed;
        bool handler;
        bool leaves;
        int beeps;
        int calls;
    } cases[] = {
        {0, 100, u"150", false, false, 1, 0}, {0, 100, u"150", true, false, 0, 1}, {0, 100, u"50", false, true, 0, 0},
        {0, 0, u"150", false, true, 0, 0},    {10, 0, u"5", false, false, 1, 0},   {10, 0, u"15", false, false, 1, 0},
        {-5, 5, u"-", false, true, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString() + " in " + std::to_string(c.min) + ".."
                     + std::to_string(c.max));
        FieldWindow w;
        TEvNumEdit &field = *w.field;
        field.setMinValue(c.min);
        field.setMaxValue(c.max);
        int calls = 0;
        if (c.handler)
            field.setOnOutOfRange([&calls](TEvNumEdit &) { ++calls; });
        int exited = 0;
        QObject::connect(&field, &TEvNumEdit::exited, [&] { ++exited; });
        w.enterField();
        QTest::keyClicks(&field, QString::fromUtf16(c.typed));
        BeepCounter beeps;
        w.other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(field.hasFocus(), !c.leaves);
        EXPECT_EQ(exited, c.leaves ? 1 : 0);
        EXPECT_EQ(beeps.count, c.beeps);
        EXPECT_EQ(calls, c.calls);
        if (!c.leaves) {
            EXPECT_TRUE(field.editing());
            EXPECT_EQ(field.selectedText(), field.text());
        }
    }
}

TEST(NumEditTest, PasteReadsTheClipboardAsANumberAndTypesIt)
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
        {u"123456,789", 4, u"123456,789", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.clipboard).toStdString());
        FieldWindow w;
        TEvNumEdit &field = *w.field;
        field.setDecimals(c.decimals);
        w.enterField();
        QGuiApplication::clipboard()->setText(QString::fromUtf16(c.clipboard));
        BeepCounter beeps;
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field.text(), QString::fromUtf16(c.text));
        EXPECT_EQ(field.cursorPosition(), field.text().size());
        EXPECT_EQ(beeps.count, c.beeps);
    }
}

TEST(NumEditTest, ReadOnlyFieldTakesNoPasteNorKeys)
{
    FieldWindow w;
    TEvNumEdit &field = *w.field;
    field.setValue(5.0);
    field.setReadOnly(true);
    w.enterField();
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(&field, QStringLiteral("7-"));
    EXPECT_EQ(field.text(), QStringLiteral("5,00"));
}

TEST(NumEditTest, MoneyReadingFollowsTheText)
{
    FieldWindow w;
    TEvNumEdit &field = *w.field;
    w.enterField();
    QTest::keyClicks(&field, QStringLiteral("80000,01"));
    ASSERT_TRUE(field.moneyValue().has_value());
    EXPECT_EQ(field.moneyValue()->raw(), 800000100);
    // The calculator may put more places than the field keeps: the amount is what leaving shows.
    field.acceptCalculatorText(QStringLiteral("3,33333333333333"));
    EXPECT_EQ(field.moneyValue()->raw(), 33300);
    w.other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(field.text(), QStringLiteral("3,33"));
}

TEST(NumEditTest, EnterAndEscReachTheDialogsDefaultAndCancelButtons)
{
    for (const bool enter : {true, false}) {
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *field = new TEvNumEdit(&dialog);
        auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setDefault(true);
        layout->addWidget(field);
        layout->addWidget(ok);
        int accepted = 0;
        QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
            ++accepted;
            dialog.accept();
        });
        dialog.show();
        field->setFocus();
        BeepCounter beeps;
        QTest::keyClick(field, enter ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_EQ(accepted, enter ? 1 : 0);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), enter ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(beeps.count, 0);
    }
}

TEST(NumEditTest, AlignmentAndDisabledDrawing)
{
    FieldWindow w;
    TEvNumEdit &field = *w.field;
    field.setValue(1234.5);
    const struct
    {
        TEvNumEdit::TAlignment alignment;
        Qt::Alignment expected;
    } cases[] = {{TEvNumEdit::TAlignment::taLeftJustify, Qt::AlignLeft},
                 {TEvNumEdit::TAlignment::taCenter, Qt::AlignHCenter},
                 {TEvNumEdit::TAlignment::taRightJustify, Qt::AlignRight}};
    for (const auto &c : cases) {
        field.setAlignment(c.alignment);
        EXPECT_EQ(field.Alignment(), c.alignment);
        EXPECT_EQ(field.alignment() & Qt::AlignHorizontal_Mask, c.expected);
    }
    // Disabled, the value is still drawn (in the disabled text colour), grouped.
    field.setEnabled(false);
    EXPECT_EQ(field.shownText(), QStringLiteral("1.234,50"));
    const QImage image = field.grab().toImage();
    const QColor grey = field.palette().color(QPalette::Disabled, QPalette::Text);
    bool greyText = false;
    for (int x = 0; x < image.width() && !greyText; ++x)
        for (int y = 0; y < image.height() && !greyText; ++y)
            greyText = image.pixelColor(x, y) == grey;
    EXPECT_TRUE(greyText);
}

TEST(NumEditTest, GlyphHoldsUpToFourImages)
{
    const struct
    {
        int width;
        int height;
        int images;
    } cases[] = {{16, 16, 1}, {32, 16, 2}, {48, 16, 3}, {64, 16, 4}, {80, 16, 1}, {20, 16, 1}, {16, 32, 1}};
    TEvNumEdit field;
    for (const auto &c : cases) {
        QPixmap glyph(c.width, c.height);
        glyph.fill(Qt::red);
        field.setGlyph(glyph);
        EXPECT_EQ(field.button()->glyphImageCount(), c.images) << c.width << "x" << c.height;
    }
    field.setGlyph(QPixmap());
    EXPECT_EQ(field.Glyph().toImage(), TEvBtnNumEdit::defaultGlyph().toImage());
}

TEST(NumEditTest, ButtonIsASquareAtTheRightEdgeAndTheTextEndsBeforeIt)
{
    FieldWindow w;
    TEvNumEdit &field = *w.field;
    field.setShowButton(true);
    field.setHintBtn(QStringLiteral("Calculadora"));
    const QRect button = field.button()->geometry();
    EXPECT_EQ(button.width(), button.height());
    EXPECT_GT(button.width(), 0);
    EXPECT_LE(button.right(), field.width() - 1);
    EXPECT_GE(button.right(), field.width() - 4);
    EXPECT_GE(field.textMargins().right(), button.width() + 2);
    EXPECT_EQ(field.button()->toolTip(), QStringLiteral("Calculadora"));
    field.setShowButton(false);
    EXPECT_EQ(field.button()->size(), QSize(0, 0));
    EXPECT_EQ(field.textMargins().right(), 0);
}

TEST(NumEditTest, ButtonAndCKeyCallOnBtnClickWhenSet)
{
    FieldWindow w;
    TEvNumEdit &field = *w.field;
    field.setShowButton(true);
    int clicks = 0;
    field.setOnBtnClick([&clicks](TEvNumEdit &) { ++clicks; });
    w.enterField();
    QTest::keyClick(&field, 'c');
    QTest::keyClick(&field, 'C');
    QTest::mouseClick(field.button(), Qt::LeftButton);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(field.calculator(), nullptr);
    field.setEnabledBtn(false);
    QTest::mouseClick(field.button(), Qt::LeftButton);
    EXPECT_EQ(clicks, 3);
}

TEST(NumEditTest, CalculatorPlacementNearTheDesktopEdges)
{
    const QRect desktop(0, 0, 1024, 768);
    const QSize calculator(124, 166);
    const QSize fieldSize(200, 21);
    const struct
    {
        QPoint field;
        QPoint expected;
    } cases[] = {
        {{100, 100}, {98, 118}},   // below, left-aligned
        {{950, 100}, {1024, 118}}, // right edge: right-aligned with the field
        {{100, 600}, {98, 432}},   // bottom edge: above the field
        {{950, 600}, {1024, 432}}, // both
        {{889, 563}, {887, 581}},  // just not beyond
        {{890, 564}, {964, 396}},  // just beyond
    };
    for (const auto &c : cases)
        EXPECT_EQ(TEvNumEdit::calculatorPosition(c.field, fieldSize, calculator, desktop), c.expected)
            << c.field.x() << "," << c.field.y();
}

// Runs the calculator opened by the field: `keys` are typed into it once it is up.
void runCalculator(TEvNumEdit &field, const QString &keys, QPoint *position = nullptr)
{
    QTimer::singleShot(0, &field, [&field, keys, position] {
        TFrmNumEdCalc *calculator = field.calculator();
        ASSERT_NE(calculator, nullptr);
        if (position)
            *position = calculator->pos();
        for (QChar c : keys)
            QTest::keyClick(calculator, char(c.unicode()));
        if (calculator->isVisible())
            calculator->reject();
    });
    field.ShowCalculator();
}

TEST(NumEditTest, CalculatorAcceptsIntoTheFieldOrLeavesItOnE)
{
    FieldWindow w;
    TEvNumEdit &field = *w.field;
    field.setValue(80000.0);
    w.enterField();
    QPoint position;
    runCalculator(field, QStringLiteral("+5=o"), &position);
    EXPECT_EQ(field.text(), QStringLiteral("80005"));
    EXPECT_EQ(field.selectedText(), QStringLiteral("80005"));
    EXPECT_DOUBLE_EQ(field.Value(), 80005.0);
    const QRect desktop = field.screen()->virtualGeometry();
    EXPECT_EQ(position, TEvNumEdit::calculatorPosition(field.mapToGlobal(QPoint(0, 0)), field.size(),
                                                       field.calculator()->frameGeometry().size(), desktop));

    // The same window is used again, reset and filled from the field.
    TFrmNumEdCalc *first = field.calculator();
    runCalculator(field, QStringLiteral("5/0=o"));
    EXPECT_EQ(field.calculator(), first);
    EXPECT_EQ(field.text(), QStringLiteral("80005"));

    runCalculator(field, QStringLiteral("*2c"));
    EXPECT_EQ(field.text(), QStringLiteral("80005"));
}

TEST(NumEditTest, CKeyOpensTheCalculator)
{
    FieldWindow w;
    TEvNumEdit &field = *w.field;
    field.setValue(10.0);
    w.enterField();
    QTimer::singleShot(0, &field, [&field] {
        ASSERT_NE(field.calculator(), nullptr);
        EXPECT_TRUE(field.calculator()->isVisible());
        EXPECT_EQ(field.calculator()->displayText(), QStringLiteral("10"));
        QTest::keyClick(field.calculator(), 'c');
    });
    QTest::keyClick(&field, 'c');
    EXPECT_FALSE(field.calculator()->isVisible());
}

TEST(NumEditTest, CalculatorClosesWhenItLosesTheActivation)
{
    for (const bool autoHide : {true, false}) {
        FieldWindow w;
        TEvNumEdit &field = *w.field;
        field.setAutoHideCalculator(autoHide);
        w.enterField();
        bool visibleAfter = false;
        // Another window of the desktop takes the activation.
        QWidget elsewhere;
        elsewhere.setWindowTitle(QStringLiteral("outro programa"));
        QTimer::singleShot(0, &field, [&] {
            TFrmNumEdCalc *calculator = field.calculator();
            calculator->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(calculator));
            elsewhere.show();
            elsewhere.activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !calculator->isActiveWindow(); }));
            // The activation change reaches the calculator as an event of its own. A calculator that stays open
            // never satisfies the wait: it is a bounded pause then, and what counts is read just below.
            (void)QTest::qWaitFor([&] { return !calculator->isVisible(); }, 500);
            visibleAfter = calculator->isVisible();
            calculator->reject();
        });
        field.ShowCalculator();
        EXPECT_EQ(visibleAfter, !autoHide);
    }
}

// "80.000" typed with the full stop as separator reads as 80,00 by the key rules, while a Brazilian
// clerk means eighty thousand. The field keeps what was typed and will not be left with it.
TEST(NumEditTest, FullStopFollowedByThreeDigitsIsAmbiguousAndKeepsTheFocus)
{
    const struct
    {
        const char16_t *typed;
        int decimals;
        const char16_t *ambiguous; // empty: not ambiguous
        const char16_t *text;
    } cases[] = {
        {u"80.000", 2, u"80.000", u"80,00"},
        {u"1.500", 2, u"1.500", u"1,50"},
        {u"80.000", 3, u"80.000", u"80,000"},
        {u"80.000", 1, u"80.000", u"80,0"},
        {u"-1.500", 2, u"-1.500", u"-1,50"},
        {u"80,000", 2, u"", u"80,00"}, // a comma is the clerk's decimal separator: no doubt
        {u"80.50", 2, u"", u"80,50"},
        {u"80.5000", 4, u"", u"80,5000"}, // four digits: not thousands
        {u"80.5000", 2, u"", u"80,50"},
        {u"80000", 2, u"", u"80000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString() + " with " + std::to_string(c.decimals) + " places");
        FieldWindow w;
        TEvNumEdit &field = *w.field;
        field.setDecimals(c.decimals);
        QStringList reported;
        field.setOnAmbiguous([&reported](TEvNumEdit &sender) { reported << sender.ambiguousText(); });
        w.enterField();
        QTest::keyClicks(&field, QString::fromUtf16(c.typed));
        EXPECT_EQ(field.text(), QString::fromUtf16(c.text));
        const bool ambiguous = *c.ambiguous != u'\0';
        EXPECT_EQ(field.isAmbiguous(), ambiguous);
        int exited = 0;
        QObject::connect(&field, &TEvNumEdit::exited, [&] { ++exited; });
        w.other->setFocus(Qt::TabFocusReason);
        if (ambiguous) {
            // Told when leaving is refused; the text is all selected to be typed again.
            EXPECT_EQ(reported, QStringList{QString::fromUtf16(c.ambiguous)});
            EXPECT_TRUE(field.hasFocus());
            EXPECT_EQ(exited, 0);
            EXPECT_EQ(field.selectedText(), field.text());
        } else {
            EXPECT_TRUE(reported.isEmpty());
            EXPECT_FALSE(field.hasFocus());
            EXPECT_EQ(exited, 1);
        }
    }
}

TEST(NumEditTest, AmbiguousAmountIsForgottenOnceCorrected)
{
    FieldWindow w;
    TEvNumEdit &field = *w.field;
    w.enterField();
    QTest::keyClicks(&field, QStringLiteral("80.000"));
    ASSERT_TRUE(field.isAmbiguous());
    // Retyped over the selection after the refusal, as the clerk would.
    BeepCounter beeps;
    w.other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(beeps.count, 1); // without a handler, the refusal beeps
    QTest::keyClicks(&field, QStringLiteral("80000"));
    EXPECT_FALSE(field.isAmbiguous());
    w.other->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(field.hasFocus());
    EXPECT_EQ(field.Value(), 80000.0);

    // Backspace changes the text: no longer what was ambiguous.
    w.enterField();
    QTest::keyClicks(&field, QStringLiteral("1.500"));
    ASSERT_TRUE(field.isAmbiguous());
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_FALSE(field.isAmbiguous());

    // Writing the value from the program is no typing.
    QTest::keyClicks(&field, QStringLiteral("0"));
    field.selectAll();
    QTest::keyClicks(&field, QStringLiteral("2.500"));
    ASSERT_TRUE(field.isAmbiguous());
    field.setValue(2.5);
    EXPECT_FALSE(field.isAmbiguous());
}

TEST(NumEditTest, PastingAnAmbiguousAmountLeavesTheFieldUnchanged)
{
    const struct
    {
        const char16_t *clipboard;
        bool refused;
        const char16_t *text;
    } cases[] = {
        {u"80.000", true, u"12,00"},       {u" 1.500 ", true, u"12,00"}, {u"80.000,01", false, u"80000,01"},
        {u"1.234.567", false, u"1234567"}, {u"80.00", true, u"12,00"},   {u"80000", false, u"80000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.clipboard).toStdString());
        FieldWindow w;
        TEvNumEdit &field = *w.field;
        field.setValue(12.0);
        QStringList reported;
        field.setOnAmbiguous([&reported](TEvNumEdit &sender) { reported << sender.ambiguousText(); });
        w.enterField();
        QGuiApplication::clipboard()->setText(QString::fromUtf16(c.clipboard));
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field.text(), QString::fromUtf16(c.text));
        EXPECT_EQ(reported, c.refused ? QStringList{QString::fromUtf16(c.clipboard).trimmed()} : QStringList{});
        EXPECT_FALSE(field.isAmbiguous());
    }
}

// What the clerk sees when the refusal is told is what it quotes: the amount as typed.
TEST(NumEditTest, TheRefusalShowsTheAmountAsTypedAndAnyEditAfterItIsReadAnew)
{
    const struct
    {
        const char *name;
        int decimals;
        const char16_t *typed;
        const char16_t *correction; // typed after the refusal, over the selection; "<" is Backspace, ">" is End
        const char16_t *value;      // the text once the field is left
    } cases[] = {
        {"SameDigitsWithComma", 2, u"80.000", u"80,00", u"80,00"},
        {"OtherAmountAfterBackspace", 2, u"80.000", u"<90,00", u"90,00"},
        {"ThousandsWithoutSeparator", 2, u"80.000", u"80000", u"80000,00"},
        {"EndThenBackspace", 2, u"80.000", u"><", u"80,00"},
        {"ThreePlaces", 3, u"1.500", u"1,5", u"1,500"},
        {"Negative", 2, u"-1.500", u"-15", u"-15,00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FieldWindow w;
        TEvNumEdit &field = *w.field;
        field.setDecimals(c.decimals);
        QStringList told;
        field.setOnAmbiguous(
            [&](TEvNumEdit &sender) { told << sender.ambiguousText() + QLatin1Char('|') + sender.text(); });
        w.enterField();
        QTest::keyClicks(&field, QString::fromUtf16(c.typed));
        w.other->setFocus(Qt::TabFocusReason);
        const QString typed = QString::fromUtf16(c.typed);
        ASSERT_EQ(told, QStringList{typed + QLatin1Char('|') + typed});
        EXPECT_EQ(field.shownText(), typed);
        EXPECT_EQ(field.selectedText(), typed);

        for (const QChar key : QString::fromUtf16(c.correction)) {
            if (key == QLatin1Char('<'))
                QTest::keyClick(&field, Qt::Key_Backspace);
            else if (key == QLatin1Char('>'))
                QTest::keyClick(&field, Qt::Key_End);
            else
                QTest::keyClicks(&field, QString(key));
        }
        w.other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(told.size(), 1) << told.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(field.hasFocus());
        EXPECT_EQ(field.text(), QString::fromUtf16(c.value));
    }
}

// A field left hidden with an amount in doubt (the page changed) keeps it, shown as typed, until corrected.
TEST(NumEditTest, AHiddenFieldKeepsTheAmountInDoubtUntilCorrected)
{
    FieldWindow w;
    TEvNumEdit &field = *w.field;
    int told = 0;
    field.setOnAmbiguous([&](TEvNumEdit &) { ++told; });
    w.enterField();
    QTest::keyClicks(&field, QStringLiteral("80.000"));
    field.hide();
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(field.editing());
    EXPECT_TRUE(field.isAmbiguous());
    EXPECT_EQ(field.shownText(), QStringLiteral("80.000"));
    field.show();
    w.enterField();
    EXPECT_TRUE(field.isAmbiguous());
    QTest::keyClicks(&field, QStringLiteral("80,00"));
    w.other->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(field.hasFocus());
    EXPECT_EQ(field.text(), QStringLiteral("80,00"));
    EXPECT_EQ(told, 1);
}

// A read-only field's value never changes by the clerk's hand: its button and the calculator included.
TEST(NumEditTest, AReadOnlyFieldsButtonOpensNoCalculator)
{
    FieldWindow w;
    TEvNumEdit &field = *w.field;
    field.setShowButton(true);
    field.setValue(5.0);
    field.setReadOnly(true);
    w.enterField();
    bool opened = false;
    // Were the calculator to open, the clerk would compute 5 + 5 and accept it.
    QTimer::singleShot(0, &field, [&] {
        if (TFrmNumEdCalc *calculator = field.calculator()) {
            opened = true;
            for (QChar c : QStringLiteral("+5=o"))
                QTest::keyClick(calculator, char(c.unicode()));
            if (calculator->isVisible())
                calculator->reject();
        }
    });
    QTest::mouseClick(field.button(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    field.acceptCalculatorText(QStringLiteral("99"));
    EXPECT_EQ(field.text(), QStringLiteral("5,00"));
}

} // namespace
