/*
 * Finds the suite's settings file and resolves path codes from it. settingsFile asks
 * RetornaDiretorioIni for a folder, trying in turn the profile folder named in qalo_perfil.on and
 * the folder that settingsFolder picks. When terminal services is on, a per-user copy under
 * APPDATA is used instead. The profile result is cached once per process in profileMemory, for
 * every SettingsPaths object, until resetProfileMemory. RetornaCaminho reads the file again on
 * each call and applies any year set by forYear. forYear changes only the year.
 */
#include "db/SettingsPaths.h"

#include "core/Cp1252.h"
#include "core/Text.h"
#include "db/IniFile.h"
#include "db/PathCodes.h"
#include "db/PathRules.h"
#include "db/QaloSettings.h"
#include "errors/AppException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace vediv::db {

namespace {

const QString settingsFileName = QStringLiteral("Qalo.ini");

std::optional<QString> &profileMemory()
{
    static std::optional<QString> memory;
    return memory;
}

bool fileExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool isYes(const QString &value)
{
    // Only "S" counts as yes, after trimming; "s" or "SIM" means no.
    return text::trim(value) == QStringLiteral("S");
}

} // namespace

SettingsPaths::SettingsPaths(PathEnvironment environment) : m_env(std::move(environment)) { }

QString SettingsPaths::RetornaDiretorioIni(const QString &NomeArquivo) const
{
    // The handler is installed before any lookup, so failures during the lookup already go through
    // it.
    installAppException();

    const QString P = settingsFolder(NomeArquivo);

    const QString F = RetornaDiretorioPerfil();
    // The profile folder wins only when the requested file actually exists in it.
    if (!F.isEmpty() && fileExists(pathrules::fileIgnoringCase(F, NomeArquivo)))
        return F;

    // The terminal-services keys come from the override file when one is set, otherwise from the
    // folder settingsFolder chose.
    const QString programFile = m_env.settingsFileOverride.isEmpty() ? pathrules::fileIgnoringCase(P, NomeArquivo)
                                                                     : m_env.settingsFileOverride;
    const IniFile programIni(programFile);
    const QString section = QStringLiteral("QALO");
    const bool terminalServer = isYes(programIni.readString(section, u"TERMINAL_SERVICES", QStringLiteral("N")));
    if (!terminalServer)
        return P;
    const bool porCidade = isYes(
        programIni.readString(section, u"TERMINAL_SERVICES_INSTALL_TAMBERIC_CIDADE_QALO_EXES", QStringLiteral("N")));

    // Where "APPDATA" does not exist the platform's per-user configuration folder stands in for it.
    const QString appData = m_env.variable(QStringLiteral("APPDATA")).value_or(m_env.userConfigFolder);
    // With neither APPDATA nor a configuration folder, the shared folder is used.
    if (text::trim(appData).isEmpty())
        return P;
    const QString U = perUserFolder(m_env.programFolder(), m_env.separator, appData,
                                    m_env.variable(QStringLiteral("USERDOMAIN")).value_or(QString()), porCidade);

    // An existing copy is never refreshed: the user may have changed it.
    if (!fileExists(pathrules::fileIgnoringCase(U, NomeArquivo))) {
        // Failing to create the folder or copy the file falls back to the shared folder without
        // throwing.
        if (!QDir().mkpath(U) || !QFileInfo(U).isDir())
            return P;
        if (!QFile::copy(programIni.path(), U + NomeArquivo))
            return P;
    }
    // The copy is checked again, so a per-user folder is returned only when the file is really
    // there.
    return fileExists(pathrules::fileIgnoringCase(U, NomeArquivo)) ? U : P;
}

QString SettingsPaths::settingsFolder(const QString &NomeArquivo) const
{
    const QString P = m_env.programFolder();
    // On Windows-like environments with no configuration folders, when a file is given by "--ini",
    // or when the program folder has the file, the program folder is used without searching.
    if (m_env.configFolders.isEmpty() || !m_env.settingsFileOverride.isEmpty()
        || fileExists(pathrules::fileIgnoringCase(P, NomeArquivo)))
        return P;
    for (const QString &folder : m_env.configFolders) {
        if (fileExists(pathrules::fileIgnoringCase(folder, NomeArquivo)))
            return folder;
    }
    // Nothing anywhere: the program folder is named in the message that follows.
    return P;
}

QString SettingsPaths::perUserFolder(const QString &programFolder, QChar separator, const QString &appData,
                                     const QString &userDomain, bool porCidade)
{
    // The separator follows APPDATA's own spelling: '/' if it contains any slash, '\' otherwise.
    const QChar s = appData.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('\\');
    QString U = appData + s + QStringLiteral("Tamberic") + s;
    if (porCidade || text::upperAscii(text::trim(userDomain)) == QStringLiteral("ZIROVODEDE")) {
        QString folder = programFolder;
        folder.replace(QLatin1Char(' '), QLatin1Char('_'));
        // Spaces become underscores before the split. For example, "C:\P\Nova Cidade\QALO_8\"
        // splits into "C:", "P", "Nova_Cidade", "QALO_8" and "", so with APPDATA "C:\AD" the
        // result is "C:\AD\Tamberic\Nova_Cidade\QALO_8\".
        const QStringList parts = text::trim(folder).split(separator);
        if (parts.size() > 2) {
            // The folder that contains the program's folder (the last part is the empty one after
            // the final separator).
            const QString city = text::trim(parts[parts.size() - 3]);
            if (!city.isEmpty())
                U += city + s;
        }
    }
    return U + QStringLiteral("QALO_8") + s;
}

QString SettingsPaths::RetornaDiretorioPerfil() const
{
    auto &memory = profileMemory();
    // The profile file is read at most once, even when it names nothing.
    if (!memory)
        memory = computeProfileFolder();
    return *memory;
}

QString SettingsPaths::computeProfileFolder() const
{
    const QString P = m_env.programFolder();
    // A key may be the program's full path or its bare file name, both compared in lower-case
    // ASCII.
    const QString E = text::lowerAscii(m_env.programPath);
    const QString N = text::lowerAscii(m_env.programFileName());

    QFile file(pathrules::fileIgnoringCase(P, QStringLiteral("qalo_perfil.on")));
    if (!file.exists() || QFileInfo(file.fileName()).isDir() || !file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return QString();

    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    // The file is decoded as CP1252, and any of the three line endings splits it into lines.
    const QStringList lines = cp1252::decode(bytes).split(lineBreak);
    for (const QString &line : lines) {
        const QStringView setting = QStringView(line).left(line.indexOf(QLatin1Char('#')));
        const qsizetype eq = setting.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = text::lowerAscii(text::trim(setting.left(eq)));
        const QString value = text::trim(setting.mid(eq + 1));
        if (key.isEmpty() || value.isEmpty())
            continue;
        if (key != E && key != N)
            continue;
        // For example, the line "vediv = perfil1 # note", read for program "VEDIV" in
        // "C:\QALO_8\", gives "C:\QALO_8\perfil1\".
        QString folder = pathrules::isAbsoluteFolder(value, m_env.separator) ? value : P + value;
        folder = pathrules::withTrailing(folder, m_env.separator);
        // Only the first matching setting counts, whether or not its folder exists.
        return QFileInfo(folder).isDir() ? folder : QString();
    }
    return QString();
}

void SettingsPaths::resetProfileMemory()
{
    profileMemory().reset();
}

void SettingsPaths::installAppException() const
{
    // The suite's server program keeps its own treatment of failures.
    if (!errors::isServerProgram(m_env.programFileName()))
        errors::InstallAppException();
}

QString SettingsPaths::settingsFile() const
{
    if (!m_env.settingsFileOverride.isEmpty()) {
        // The lookup is skipped for a file given by "--ini", not the handler it installs.
        installAppException();
        return m_env.settingsFileOverride;
    }
    // The folder is found whatever the case of "QALO.INI" on disk, but the name appended is always
    // "Qalo.ini".
    return RetornaDiretorioIni(QStringLiteral("QALO.INI")) + settingsFileName;
}

QString SettingsPaths::programFolderSettingsFile() const
{
    // Unlike settingsFile, this skips the profile and terminal-services steps and installs no
    // handler.
    if (!m_env.settingsFileOverride.isEmpty())
        return m_env.settingsFileOverride;
    return settingsFolder(settingsFileName) + settingsFileName;
}

QString SettingsPaths::RetornaCaminho(const QString &Codigo) const
{
    // The file is read on each call, so changes to it apply to the next code resolved.
    QaloSettings settings = QaloSettings::read(settingsFile());
    if (!m_ano.isEmpty())
        settings.ano = m_ano;
    return PathCodes::resolve(Codigo, settings, m_env.separator);
}

SettingsPaths SettingsPaths::forYear(const QString &ano) const
{
    // The copy keeps the same environment; only the year given to the path codes changes.
    SettingsPaths paths(*this);
    paths.m_ano = ano;
    return paths;
}

} // namespace vediv::db
