/*
 * Builds the download address of the advances spreadsheet from the configured site text. The text
 * is trimmed, given a scheme when it has none, and parsed strictly; only its host and port are
 * kept, under https and with the fixed path. A blank text, one that fails to parse, or one with no
 * host falls back to the same steps applied to the default site.
 */
#include "shell/SpreadsheetDownload.h"

#include "core/Text.h"

namespace vediv::shell {

QString SpreadsheetDownload::defaultSite()
{
    return QStringLiteral("www.tamberic.com.br");
}

QString SpreadsheetDownload::fixedPath()
{
    return QStringLiteral("/adiantamentos(origem).zip");
}

QString SpreadsheetDownload::settingSection()
{
    return QStringLiteral("VEDIV");
}

QString SpreadsheetDownload::settingKey()
{
    return QStringLiteral("Site_Planilha");
}

QUrl SpreadsheetDownload::address(const QString &configuredSite)
{
    const auto hostOf = [](const QString &site) -> QUrl {
        QString text = text::trim(site);
        if (text.isEmpty())
            return QUrl();
        if (!text.contains(QStringLiteral("://")))
            text.prepend(QStringLiteral("https://"));
        const QUrl parsed(text, QUrl::StrictMode);
        if (!parsed.isValid() || parsed.host().isEmpty())
            return QUrl();
        QUrl result;
        // Only the secure form is ever opened, also when the setting names another scheme.
        result.setScheme(QStringLiteral("https"));
        result.setHost(parsed.host());
        // port() is -1 when the text names none, and setPort(-1) means no port: "site:8443" keeps
        // 8443, while "site" uses the usual https port.
        result.setPort(parsed.port());
        result.setPath(fixedPath());
        return result;
    };
    const QUrl configured = hostOf(configuredSite);
    return configured.isValid() ? configured : hostOf(defaultSite());
}

} // namespace vediv::shell
