#pragma once

#include "core/Money.h"

#include <QString>

#include <variant>

namespace vediv::cli {

// The readings of the SisOCP options that the sisocp and verificar commands share; each gives the
// value or the wrong-usage message to show.
namespace sisocpoptions {

// "--semestre": 1 or 2 gives the semester's index (0 or 1).
std::variant<int, QString> semestreIndex(const QString &text);

// "--acima": 0 to 999999999999,99 with a comma or a point before the cents, rounded to cents;
// a point followed by three digits and no comma is refused as ambiguous.
std::variant<Money, QString> valorCorte(const QString &text);

} // namespace sisocpoptions

} // namespace vediv::cli
