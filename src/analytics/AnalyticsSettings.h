#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace vediv::db {
class IniFile;
}

namespace vediv::analytics {

// Section "analytics" of the suite's settings file.
//
// The user's place and the first-visit flag, with the suite's keys: "cidade", "estado", "pais"
// and "first_open", each written when missing. And three keys of this program's own, only read:
// "ativo" ("N" switches the client off), "endpoint" (the collection endpoint's base address) and
// "propriedade" (the property identifier). The environment variable VEDIV_NO_ANALYTICS, set to
// anything, also switches the client off.
struct AnalyticsSettings
{
    static const QString section;
    static const QString defaultEndpoint;
    static const QString defaultPropertyID;
    static const QString switchOffVariable;

    bool enabled = true;
    // The endpoint's base address, without a final "/"; https, or http on this machine only.
    QString endpoint = defaultEndpoint;
    QString propertyID = defaultPropertyID;

    // The switch, the endpoint and the property identifier. An endpoint that is not a valid
    // https address (or http on this machine) switches the client off rather than send elsewhere.
    static AnalyticsSettings read(const db::IniFile &file,
                                  const std::function<std::optional<QString>(const QString &)> &environment);
    static bool acceptableEndpoint(const QString &endpoint);
};

// The user's place and the first-visit flag, read at the client's creation.
struct AnalyticsPlace
{
    QString city;
    QString region;
    QString country;
    bool firstVisit = true;

    // Reads each key, writing it first when it is missing: "cidade" and "estado" with the client
    // entity's city and state, "pais" with "Brasil", "first_open" with "N" (the flag is then true
    // for this run only). A failure to read or write a place leaves it empty; one on "first_open"
    // makes the flag true. With write false nothing is written and missing keys read as their
    // defaults.
    static AnalyticsPlace read(db::IniFile &file, const QString &entityCity, const QString &entityState, bool write);
};

} // namespace vediv::analytics
