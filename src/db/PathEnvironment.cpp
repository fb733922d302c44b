/*
 * Describes the computer the settings lookup runs on and keeps one process-wide copy of it.
 * current() fills that copy from system() on its first call. setCurrent replaces it, and tests use
 * it to supply their own paths, separator and variable reader. system() fills the configuration
 * and documents folders only off Windows.
 */
#include "db/PathEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vediv::db {

namespace {
std::optional<PathEnvironment> &currentSlot()
{
    static std::optional<PathEnvironment> slot;
    return slot;
}

#ifndef Q_OS_WIN
// A fresh account or a machine without a desktop may have no documents folder yet; the home
// folder then takes its place, rather than a path that leads nowhere.
QString userDocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QDir::toNativeSeparators(documents);
    return QDir::toNativeSeparators(QDir::homePath());
}
#endif
} // namespace

QString PathEnvironment::programFolder() const
{
    // For example, "C:\QALO_8\VEDIV.exe" with separator '\' gives "C:\QALO_8\".
    const qsizetype at = programPath.lastIndexOf(separator);
    return at < 0 ? QString() : programPath.left(at + 1);
}

QString PathEnvironment::programFileName() const
{
    // When there is no separator, lastIndexOf gives -1, so the whole path is the file name.
    return programPath.mid(programPath.lastIndexOf(separator) + 1);
}

std::optional<QString> PathEnvironment::variable(const QString &name) const
{
    // An environment without a reader behaves as if every variable were unset.
    if (!environment)
        return std::nullopt;
    return environment(name);
}

PathEnvironment PathEnvironment::system()
{
    PathEnvironment env;
    env.programPath = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    env.separator = QDir::separator();
    env.environment = [](const QString &name) -> std::optional<QString> {
        const QByteArray key = name.toLocal8Bit();
        // Checking whether the variable is set keeps an unset variable (nullopt) apart from one
        // set to "".
        if (!qEnvironmentVariableIsSet(key.constData()))
            return std::nullopt;
        return qEnvironmentVariable(key.constData());
    };
#ifndef Q_OS_WIN
    env.userConfigFolder =
        QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    env.documentsFolder = userDocumentsFolder();
    // Each location, in the order QStandardPaths gives them, gets "/qalo/" appended, so every
    // entry ends with a separator.
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        env.configFolders << QDir::toNativeSeparators(folder + QStringLiteral("/qalo/"));
#endif
    return env;
}

const PathEnvironment &PathEnvironment::current()
{
    auto &slot = currentSlot();
    // The system values are only read if nothing was set before the first call.
    if (!slot)
        slot = system();
    return *slot;
}

void PathEnvironment::setCurrent(PathEnvironment environment)
{
    currentSlot() = std::move(environment);
}

} // namespace vediv::db
