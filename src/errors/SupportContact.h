#pragma once

#include <QString>

namespace vediv::errors {

// Who the clerk is told to contact ("... e contate" + this) when the database is found corrupt.
// A setting, so that each reseller can name its own support: key "Contato_Suporte" of section
// "VEDIV" in the program folder's Qalo.ini; blank or absent gives the maker's support.
struct SupportContact
{
    static QString settingSection(); // "VEDIV"
    static QString settingKey();     // "Contato_Suporte"
    static QString defaultContact(); // "o Suporte Técnico da Tamberic (www.tamberic.com.br)."

    // The configured text, trimmed; the default when blank.
    static QString orDefault(const QString &configured);
};

} // namespace vediv::errors
