#pragma once

#include <QString>

namespace vediv::sisadi {

// The advances query: every payment of the year with a positive amount, of a commitment of type
// "AD", with its supplier and its latest accountability date where they exist, one row per
// payment, ordered by payment date and commitment number. Annex I runs the same text.
//
// The period is its only outside value and travels as the named parameters :DATAI and :DATAF
// (ParametroDataInicial, ParametroDataFinal), bound by bindAdvancesPeriod so that the last day counts
// whole; nothing is pasted into the text.
QString SQLAdiantamentos();

inline constexpr char16_t ParametroDataInicial[] = u"DATAI";
inline constexpr char16_t ParametroDataFinal[] = u"DATAF";

} // namespace vediv::sisadi
