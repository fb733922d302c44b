#pragma once

#include <QString>
#include <QUrl>

namespace vediv::shell {

// Where the link "aqui." of the Parâmetros page downloads the TCE-SP advances spreadsheet from:
// the maker's site, always over HTTPS, at a fixed path. The site is a setting (section "VEDIV",
// key "Site_Planilha" of the program folder's Qalo.ini) so that a move of the site needs no new
// program.
class SpreadsheetDownload
{
public:
    SpreadsheetDownload() = delete;

    static QString defaultSite();    // "www.tamberic.com.br"
    static QString fixedPath();      // "/adiantamentos(origem).zip"
    static QString settingSection(); // "VEDIV"
    static QString settingKey();     // "Site_Planilha"

    // The address for a configured site ("www.site.com.br", "https://www.site.com.br:8443/..."):
    // its host and port under https with the fixed path. Anything else the text holds (scheme,
    // path, query, user) is not used; a blank or unusable text gives the default site.
    static QUrl address(const QString &configuredSite);
};

} // namespace vediv::shell
