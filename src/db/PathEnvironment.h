#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vediv::db {

// What the settings lookup needs to know about the computer it runs on. The system's own values
// come from system(); tests build their own to cover both the Windows forms and the native ones.
struct PathEnvironment
{
    // Full path of the running program, in native form ("C:\QALO_8\VEDIV.exe", "/opt/qalo/vediv").
    QString programPath;
    // Separator of the paths this computer uses: '\' on Windows, '/' elsewhere.
    QChar separator = QLatin1Char('/');
    // Value of an environment variable; nullopt when it is not set at all (set but empty is "").
    std::function<std::optional<QString>(const QString &name)> environment;
    // Per-user configuration folder that stands in for "APPDATA" where that variable does not exist
    // (empty on Windows, where "APPDATA" is always set).
    QString userConfigFolder;
    // The user's documents folder (the home folder when it does not exist), where the window's
    // path fields start; empty on Windows, where the layout's own "C:\..." paths are kept.
    QString documentsFolder;
    // Configuration folders, each ending with the separator, where an installed program finds the
    // suite's settings file when its own folder holds none ("/usr/bin" is no place for it): the
    // user's "qalo" folder first, then the machine's (XDG: ~/.config/qalo/, /etc/xdg/qalo/).
    // Empty on Windows, where the settings file always sits beside the program.
    QStringList configFolders;
    // When not empty, this file is read wherever the suite's settings file would be read
    // (the program folder's own and the one the lookup finds); set by the batch tool's --ini.
    QString settingsFileOverride;

    // The program folder, ending with the separator; empty when programPath has no folder part.
    QString programFolder() const;
    // The program's bare file name.
    QString programFileName() const;
    std::optional<QString> variable(const QString &name) const;

    // The running process's values.
    static PathEnvironment system();
    // The environment that the routines use when they are given none: system() until set.
    static const PathEnvironment &current();
    static void setCurrent(PathEnvironment environment);
};

} // namespace vediv::db
