/*
 * Turns section "analytics" of the settings file into the client's switch, endpoint and property
 * identifier, and into the user's place and first-visit flag. AnalyticsSettings::read only reads
 * and falls back to the defaults, with no exception handler of its own. AnalyticsPlace::read can
 * also write missing keys and catches any exception from the file.
 */
#include "analytics/AnalyticsSettings.h"

#include "core/Text.h"
#include "db/IniFile.h"

#include <QHostAddress>
#include <QUrl>

namespace vediv::analytics {

const QString AnalyticsSettings::section = QStringLiteral("analytics");
const QString AnalyticsSettings::defaultEndpoint = QStringLiteral("https://www.google-analytics.com");
// A placeholder that names no property: whoever runs the analytics sets the real one in "propriedade".
const QString AnalyticsSettings::defaultPropertyID = QStringLiteral("G-VEDIV");
const QString AnalyticsSettings::switchOffVariable = QStringLiteral("VEDIV_NO_ANALYTICS");

namespace {

// The value of a key that is written with writtenValue when missing and read with readDefault;
// empty when reading or writing fails.
QString readWritingWhenMissing(db::IniFile &file, const QString &key, const QString &writtenValue,
                               const QString &readDefault, bool write)
{
    // Any exception from the check, the write or the read gives an empty string, even when the
    // write went through and only the read failed.
    try {
        if (write && !file.valueExists(AnalyticsSettings::section, key))
            file.writeString(AnalyticsSettings::section, key, writtenValue);
        return file.readString(AnalyticsSettings::section, key, readDefault);
    } catch (...) {
        return QString();
    }
}

} // namespace

AnalyticsSettings AnalyticsSettings::read(const db::IniFile &file,
                                          const std::function<std::optional<QString>(const QString &)> &environment)
{
    AnalyticsSettings settings;
    // A missing key reads as "S" and keeps the client on; only a trimmed value matching "N" turns
    // it off.
    const QString ativo = file.readString(section, QStringLiteral("ativo"), QStringLiteral("S"));
    if (text::sameTextAscii(text::trim(ativo), u"N"))
        settings.enabled = false;
    if (environment) {
        const std::optional<QString> off = environment(switchOffVariable);
        // A variable that is set but empty does not count, and nothing here turns the client back
        // on once a step has switched it off.
        if (off && !off->isEmpty())
            settings.enabled = false;
    }
    QString endpoint = text::trim(file.readString(section, QStringLiteral("endpoint"), defaultEndpoint));
    while (endpoint.endsWith(QLatin1Char('/')))
        endpoint.chop(1);
    settings.endpoint = endpoint;
    // The rejected address is still stored; only enabled records the rejection.
    if (!acceptableEndpoint(endpoint))
        settings.enabled = false;
    settings.propertyID = text::trim(file.readString(section, QStringLiteral("propriedade"), defaultPropertyID));
    return settings;
}

bool AnalyticsSettings::acceptableEndpoint(const QString &endpoint)
{
    const QUrl url(endpoint, QUrl::StrictMode);
    // StrictMode rejects loosely encoded addresses, and a base address that carries a query, a
    // fragment or user information is refused outright.
    if (!url.isValid() || url.host().isEmpty() || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    const bool local = url.host().compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0
                       || QHostAddress(url.host()).isLoopback();
    return url.scheme() == QLatin1String("http") && local;
}

AnalyticsPlace AnalyticsPlace::read(db::IniFile &file, const QString &entityCity, const QString &entityState,
                                    bool write)
{
    AnalyticsPlace place;
    const QString brasil = QStringLiteral("Brasil");
    place.city = readWritingWhenMissing(file, QStringLiteral("cidade"), entityCity, entityCity, write);
    place.region = readWritingWhenMissing(file, QStringLiteral("estado"), entityState, entityState, write);
    place.country = readWritingWhenMissing(file, QStringLiteral("pais"), brasil, brasil, write);
    // The flag is true only when the stored value is exactly "S". A missing key makes this run a
    // first visit and, when writing, stores "N" so the key is no longer missing on later runs.
    try {
        const QString key = QStringLiteral("first_open");
        if (file.valueExists(AnalyticsSettings::section, key)) {
            place.firstVisit = file.readString(AnalyticsSettings::section, key, QStringLiteral("S"))
                               == QLatin1String("S");
        } else {
            place.firstVisit = true;
            if (write)
                file.writeString(AnalyticsSettings::section, key, QStringLiteral("N"));
        }
    } catch (...) {
        place.firstVisit = true;
    }
    return place;
}

} // namespace vediv::analytics
