#pragma once

#include "core/Money.h"

#include <QChar>
#include <QString>

#include <optional>

namespace vediv::controls {

// How the numeric field reads and writes numbers, with the separators of the process-wide format
// settings (a comma for decimals and a full stop for thousands on the suite's systems).
class NumberForms
{
public:
    // Keeps the digits and the first decimal separator, drops everything else; a text that
    // starts with "-" and holds a digit or a separator is negative. "" and "-" read as 0.
    static double TextToValue(const QString &text);
    // The same reading kept exact, at four places: nullopt only when the amount does not fit the
    // money type (more than 900 trillion).
    static std::optional<Money> textToMoney(const QString &text);

    // Optional minus, integer digits, and when decimals > 0 the separator and exactly that many
    // digits, rounded half away from zero on the value's shortest decimal text.
    static QString fixedForm(double value, int decimals);
    // The fixed form with the thousands separator between groups of three integer digits.
    static QString groupedForm(double value, int decimals);
    // The shortest text that gives the value back, up to 15 significant digits, no grouping.
    static QString plainForm(double value);

    // Whether a pasted text cannot be read without a guess: an amount that checkTyped() finds ambiguous
    // ("80.000"), or a full stop (a comma where the comma separates thousands) that the reading would drop as
    // a thousands separator where none can stand: it needs a digit before it, exactly three digits after it
    // and no decimal separator before it. "12.5" read so would be 125, ten times the amount; "1.234,56" and
    // "R$ 1.234.567" are read as written.
    static bool pasteInDoubt(const QString &text);

    // Rounds an amount half away from zero to the given places (four or more leave it as it is).
    static Money roundMoney(Money amount, int decimals);

    static QChar decimalSeparator();
    static QChar thousandSeparator();

private:
    static QString fixedForm(double value, int decimals, QChar groupSeparator);
};

} // namespace vediv::controls
