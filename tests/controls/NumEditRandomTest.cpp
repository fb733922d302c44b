// Random typing and pasting on fields of 0 to 4 places, with and without a range: whatever the
// clerk does, the text reads back as a number with at most the field's places, and the exact
// money reading agrees with the floating value to the last place.
#include "ControlsTestSupport.h"

#include "controls/NumberForms.h"

#include <QClipboard>
#include <QGuiApplication>

#include <array>
#include <cmath>
#include <random>

using namespace vediv::controls;
using namespace vediv::controls::testing;

namespace {

// The places after the first decimal separator, as TextToValue reads them (digits only).
int placesRead(const QString &text)
{
    const qsizetype separator = text.indexOf(NumberForms::decimalSeparator());
    if (separator < 0)
        return 0;
    int places = 0;
    for (qsizetype i = separator + 1; i < text.size(); ++i)
        places += text.at(i).isDigit() ? 1 : 0;
    return places;
}

QString randomClipboard(std::mt19937 &random)
{
    static const QString pieces[] = {QStringLiteral("80.000,01"),   QStringLiteral("-12,5"), QStringLiteral("1,23456"),
                                     QStringLiteral("abc"),         QStringLiteral("0,005"), QStringLiteral("999"),
                                     QStringLiteral("R$ 1.234,56"), QStringLiteral(""),      QStringLiteral("-"),
                                     QStringLiteral("7,")};
    std::uniform_int_distribution<int> pick(0, int(std::size(pieces)) - 1);
    return pieces[pick(random)];
}

TEST(NumEditRandomTest, TextAlwaysReadsBackWithinTheFieldsPlaces)
{
    const unsigned seed = qEnvironmentVariableIsSet("VEDIV_RANDOM_SEED")
                              ? unsigned(qEnvironmentVariableIntValue("VEDIV_RANDOM_SEED"))
                              : 20261213u;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    BeepCounter beeps;

    // Narrow enough that no more digits fit than the money type holds.
    FieldWindow w(QFontMetrics(QApplication::font()).horizontalAdvance(QString(14, QLatin1Char('0'))) + 14);
    TEvNumEdit &field = *w.field;
    const int keysPerSequence = 24;
    const int sequences = 2500;
    // What the run reached: the checks above mean little if no decimal separator was ever typed
    // into a field that takes one, or no amount was ever negative. (The field's own forms show all
    // places on entering and leaving, so the places alone would say nothing.)
    const QChar separator = NumberForms::decimalSeparator();
    std::array<bool, 5> separatorTyped{};
    bool negative = false;
    std::uniform_int_distribution<int> action(0, 29);
    std::uniform_int_distribution<int> digit(0, 9);

    for (int sequence = 0; sequence < sequences; ++sequence) {
        const int decimals = sequence % 5;
        const bool ranged = (sequence / 5) % 2 == 1;
        field.setMinValue(ranged ? -50.0 : 0.0);
        field.setMaxValue(ranged ? 1000.0 : 0.0);
        field.setDecimals(decimals);
        field.setValue(0.0);
        w.enterField();
        ASSERT_TRUE(field.hasFocus());
        QString keys;
        for (int k = 0; k < keysPerSequence; ++k) {
            const int a = action(random);
            if (a < 12) {
                const char c = char('0' + digit(random));
                keys += QLatin1Char(c);
                QTest::keyClick(&field, c);
            } else if (a < 14) {
                keys += QLatin1Char(',');
                const bool before = field.text().contains(separator);
                QTest::keyClick(&field, ',');
                if (!before && field.text().contains(separator))
                    separatorTyped[size_t(decimals)] = true;
            } else if (a < 15) {
                keys += QLatin1Char('.');
                const bool before = field.text().contains(separator);
                QTest::keyClick(&field, '.');
                if (!before && field.text().contains(separator))
                    separatorTyped[size_t(decimals)] = true;
            } else if (a < 17) {
                keys += QLatin1Char('-');
                QTest::keyClick(&field, '-');
            } else if (a < 19) {
                keys += QStringLiteral("<bs>");
                QTest::keyClick(&field, Qt::Key_Backspace);
            } else if (a < 20) {
                keys += QStringLiteral("<left>");
                QTest::keyClick(&field, Qt::Key_Left);
            } else if (a < 21) {
                keys += QStringLiteral("<home>");
                QTest::keyClick(&field, Qt::Key_Home);
            } else if (a < 22) {
                keys += QStringLiteral("<sel>");
                QTest::keyClick(&field, Qt::Key_Left, Qt::ShiftModifier);
            } else if (a < 23) {
                keys += QStringLiteral("<del>");
                QTest::keyClick(&field, Qt::Key_Delete);
            } else if (a < 24) {
                keys += QStringLiteral("<end>");
                QTest::keyClick(&field, Qt::Key_End);
            } else if (a < 26) {
                const QString clip = randomClipboard(random);
                keys += QStringLiteral("<paste ") + clip + QLatin1Char('>');
                QGuiApplication::clipboard()->setText(clip);
                QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
            } else if (a < 27) {
                keys += QStringLiteral("<cut>");
                QTest::keyClick(&field, Qt::Key_X, Qt::ControlModifier);
            } else if (a < 28) {
                keys += QStringLiteral("<x>");
                QTest::keyClick(&field, 'x');
            } else if (a < 29) {
                keys += QStringLiteral("<all>");
                field.selectAll();
            } else {
                keys += QStringLiteral("<tab>");
                w.other->setFocus(Qt::TabFocusReason);
                if (!field.hasFocus())
                    w.enterField();
            }

            const QString text = field.text();
            SCOPED_TRACE("decimals " + std::to_string(decimals) + (ranged ? " ranged" : "") + ", keys "
                         + keys.toStdString() + " -> \"" + text.toStdString() + "\"");
            ASSERT_LE(placesRead(text), decimals);
            const double value = field.Value();
            ASSERT_TRUE(std::isfinite(value));
            const std::optional<vediv::Money> money = field.moneyValue();
            ASSERT_TRUE(money.has_value());
            const double lastPlace = std::pow(10.0, -std::min(decimals, 4));
            ASSERT_LE(std::fabs(money->toDouble() - value), lastPlace / 2 + std::fabs(value) * 1e-15);
            negative = negative || value < 0;
        }
        w.other->setFocus(Qt::TabFocusReason);
        // A refused value out of range keeps the focus: the next sequence starts over anyway.
        field.setMinValue(0.0);
        field.setMaxValue(0.0);
        w.other->setFocus(Qt::TabFocusReason);
    }
    for (int decimals = 1; decimals <= 4; ++decimals)
        EXPECT_TRUE(separatorTyped[size_t(decimals)])
            << "no separator ever typed in a field of " << decimals << " places";
    EXPECT_TRUE(negative) << "never a negative amount in a field that takes one";
}

} // namespace
