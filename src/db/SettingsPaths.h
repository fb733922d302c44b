#pragma once

#include "db/PathEnvironment.h"

#include <QChar>
#include <QString>

namespace vediv::db {

// Where the suite's settings file lives, and the path codes computed from it.
//
// The settings file is read from the program's folder (on Linux, when that folder has none, from
// the first configuration folder of PathEnvironment that has one), unless the profile file "qalo_perfil.on"
// names another folder for this program, or the program runs on a terminal server
// ("TERMINAL_SERVICES=S"), where each user gets a private copy under the per-user folder.
// The file is read anew at every call; only the profile folder is remembered, for the whole process.
class SettingsPaths
{
public:
    explicit SettingsPaths(PathEnvironment environment = PathEnvironment::current());

    const PathEnvironment &environment() const { return m_env; }

    // The folder, ending with the separator, from which the settings file NomeArquivo ("QALO.INI")
    // is read. Installs the application's exception handler first. May create the per-user folder
    // and copy the program folder's file into it; every failure there falls back to the program folder.
    QString RetornaDiretorioIni(const QString &NomeArquivo) const;

    // The folder that "qalo_perfil.on" names for this program, ending with the separator, or empty.
    // Computed on the first call of the process and remembered, also when empty.
    QString RetornaDiretorioPerfil() const;

    // The folder or database path of a path code (see PathCodes), from the settings file that
    // settingsFile() names.
    QString RetornaCaminho(const QString &Codigo) const;

    // The same installation seen from another year: the path codes take `ano` where they would
    // take the settings file's "ano" (code "B" gives that year's folder). For the commands that
    // read several years' databases.
    SettingsPaths forYear(const QString &ano) const;
    // The year forYear() gave, or empty when the settings file's year is taken.
    const QString &yearOverride() const { return m_ano; }

    // The settings file as most readers open it: RetornaDiretorioIni("QALO.INI") + "Qalo.ini",
    // or the environment's override.
    QString settingsFile() const;
    // The program folder's own settings file, which some readers open directly: the program
    // folder + "Qalo.ini" (or the configuration folder's, as above), or the environment's override.
    QString programFolderSettingsFile() const;

    // The per-user folder of a terminal server: appData + "Tamberic", then, for a city install
    // (porCidade or the domain "ZIROVODEDE"), the name of the folder that holds the program's folder,
    // then "QALO_8"; joined by "/" when appData holds one, else by "\".
    static QString perUserFolder(const QString &programFolder, QChar separator, const QString &appData,
                                 const QString &userDomain, bool porCidade);

    // Forgets the remembered profile folder, so that the next call reads the profile file again.
    // For tests, which change the program's folder within one process.
    static void resetProfileMemory();

private:
    // The program's folder, or, on a desktop where the program is installed without its settings
    // beside it, the first configuration folder that holds NomeArquivo.
    QString settingsFolder(const QString &NomeArquivo) const;
    QString computeProfileFolder() const;
    void installAppException() const;

    PathEnvironment m_env;
    QString m_ano;
};

} // namespace vediv::db
