#pragma once

#include <QString>
#include <QStringView>

namespace vediv::sisadi {

// A supplier's name in capitalised words: a blank ends a word, a period stays at the end of its word and
// ends it, and each word becomes its first letter upper case and the rest lower case (letters A to Z only,
// so accented letters keep their case). Words are joined by single blanks.
QString NomeProprio(QStringView texto);

} // namespace vediv::sisadi
