/*
 * Holds the year from section "QALO" of a settings file, read once when the object is built, and
 * builds names from it. The static helpers need no object: nomeBanco("2024") gives "QALO2024.FDB".
 * connectionParams gives the shared connection table, with the caller's driver, server character
 * set and trimming filled in.
 */
#include "db/QaloInstallation.h"

#include "db/IniFile.h"

namespace vediv::db {

QaloInstallation::QaloInstallation(const IniFile &settings, const QString &anoPadrao)
    : m_exercicio(settings.readString(u"QALO", u"ano", anoPadrao))
{
}

// Opens the file only to read "ano"; the IniFile is a temporary that is gone once construction
// ends.
QaloInstallation::QaloInstallation(const QString &settingsFile, const QString &anoPadrao)
    : QaloInstallation(IniFile(settingsFile), anoPadrao)
{
}

QString QaloInstallation::nomeBanco(const QString &ano)
{
    return QStringLiteral("QALO") + ano + QStringLiteral(".FDB");
}

QString QaloInstallation::paramIni(const QString &diretorioServidor)
{
    // No separator is added, so the folder must already end with one.
    return diretorioServidor + QStringLiteral("Param.ini");
}

QString QaloInstallation::secaoDaEntidade(const QString &cgc)
{
    // The CGC is used exactly as stored, with no formatting removed or added.
    return QStringLiteral("VEDIV-") + cgc;
}

ConnectionParameterList QaloInstallation::connectionParams(const DatabaseCredentials &credentials,
                                                           const ConnectionDifferences &differences)
{
    // The entries appear in this fixed order. "Database" starts empty; the credentials and the
    // three differences are the only values that vary.
    return {{QStringLiteral("DriverName"), differences.driverName},
            {QStringLiteral("Database"), QString()},
            {QStringLiteral("RoleName"), QStringLiteral("RoleName")},
            {QStringLiteral("User_Name"), credentials.userName},
            {QStringLiteral("Password"), credentials.password},
            {QStringLiteral("ServerCharSet"), differences.serverCharSet},
            {QStringLiteral("SQLDialect"), QStringLiteral("3")},
            {QStringLiteral("ErrorResourceFile"), QString()},
            {QStringLiteral("LocaleCode"), QStringLiteral("0000")},
            {QStringLiteral("BlobSize"), QStringLiteral("-1")},
            {QStringLiteral("CommitRetain"), QStringLiteral("False")},
            {QStringLiteral("WaitOnLocks"), QStringLiteral("True")},
            {QStringLiteral("IsolationLevel"), QStringLiteral("ReadCommitted")},
            {QStringLiteral("Trim Char"), differences.trimChar},
            {QStringLiteral("DriverID"), QStringLiteral("FB")},
            {QStringLiteral("CharacterSet"), QStringLiteral("WIN1252")}};
}

} // namespace vediv::db
