#pragma once

#include <QString>
#include <QStringView>

namespace vediv::text {

// Removes every character up to the blank (controls and blanks) from both ends.
QString trim(QStringView value);
// The same; a value with nothing to remove comes back as it is, without a copy.
QString trim(const QString &value);
// The same, as a view into the value.
QStringView trimmedView(QStringView value);
// True when nothing is left once trimmed.
bool isBlank(QStringView value);
QString trimLeft(QStringView value);
QString trimRight(QStringView value);

// Case rules of the suite: only the letters a to z change case; accented letters stay as they are.
QString upperAscii(QStringView value);
QString lowerAscii(QStringView value);
bool sameTextAscii(QStringView a, QStringView b);
// Whether part occurs in value under the same case rule.
bool containsAscii(QStringView value, QStringView part);

// The digits 0 to 9 of a text, in order; the court files take tax numbers and categories this way.
QString SomenteDigitos(QStringView value);

// A SQL string literal: the text in single quotes, every single quote inside doubled.
QString quotedSql(QStringView value);

// The value as a whole decimal number, or false when it is not one (blanks around are allowed).
bool toInt(QStringView value, int &out);

} // namespace vediv::text
