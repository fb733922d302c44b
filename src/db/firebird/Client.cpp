#include "db/firebird/Client.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <unistd.h>

namespace vediv::firebird {

namespace {

// The files of `from` copied into `to` where missing or of another size; false when one cannot be.
bool copyFolder(const QString &from, const QString &to)
{
    if (QFileInfo(to).isSymLink())
        QFile::remove(to);
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    for (const QString &name : source.entryList(QDir::Files)) {
        const QFileInfo original(source.filePath(name));
        const QString copy = to + QLatin1Char('/') + name;
        if (QFileInfo(copy).size() == original.size() && !QFileInfo(copy).isSymLink())
            continue;
        // Copied beside and renamed over: a process that starts meanwhile sees the old file or the
        // new one, never half of one.
        const QString partial = copy + QStringLiteral(".%1").arg(::getpid());
        QFile::remove(partial);
        if (!QFile::copy(original.canonicalFilePath(), partial)
            || ::rename(QFile::encodeName(partial).constData(), QFile::encodeName(copy).constData()) != 0) {
            QFile::remove(partial);
            return false;
        }
    }
    return true;
}

// Several processes of ours open one database file with the embedded engine: the window while the
// batch tool runs, two batch runs. In its default mode (SuperServer) the engine of the first process
// locks the file and the second gets "Database already opened with engine instance"; in the shared
// mode (SuperClassic) they share it through the lock manager. The mode is a process-wide setting of
// firebird.conf in the client's root folder, which no database parameter can change. So before the
// client starts, the program points it (variable FIREBIRD) at a root of its own: the machine's root
// seen through links (character sets, plugins, messages), and a firebird.conf that takes the
// machine's configuration and sets only the mode. Without a machine root to mirror, nothing changes.
void useSharedEmbeddedMode()
{
    // A folder of this user only: nobody else may put a configuration there for us to read.
    const QString ownRoot = QDir::tempPath() + QStringLiteral("/vediv-firebird-%1").arg(::getuid());
    const QString userRoot = qEnvironmentVariable("FIREBIRD");
    if (!userRoot.isEmpty() && QDir::cleanPath(userRoot) == QDir::cleanPath(ownRoot))
        return; // a child of ours: the parent set it up already

    QStringList candidates;
    if (!userRoot.isEmpty())
        candidates << userRoot;
    candidates << QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0") << QStringLiteral("/usr/lib/firebird/3.0")
               << QStringLiteral("/opt/firebird");
    QString machineRoot;
    for (const QString &candidate : candidates) {
        if (QFileInfo::exists(candidate + QStringLiteral("/firebird.conf"))
            && QFileInfo(candidate + QStringLiteral("/intl")).isDir()) {
            machineRoot = QDir::cleanPath(candidate);
            break;
        }
    }
    if (machineRoot.isEmpty())
        return;

    if (!QDir().mkpath(ownRoot) || QFileInfo(ownRoot).ownerId() != ::getuid()
        || !QFile::setPermissions(ownRoot, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return;
    const QDir machine(machineRoot);
    for (const QString &entry : machine.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        if (entry == QLatin1String("firebird.conf"))
            continue;
        if (entry == QLatin1String("intl")) {
            // The character-set module is refused when it is reached through a link: it is copied.
            if (!copyFolder(machine.filePath(entry), ownRoot + QStringLiteral("/intl")))
                return;
            continue;
        }
        const QString link = ownRoot + QLatin1Char('/') + entry;
        const QString target = machine.filePath(entry);
        if (QFileInfo(link).symLinkTarget() != QFileInfo(target).absoluteFilePath()) {
            QFile::remove(link);
            QFile::link(target, link);
        }
    }

    QByteArray conf =
        "# Written by VEDIV: the machine's configuration, with the embedded engine shared by processes.\n";
    conf += "include " + QFile::encodeName(machine.filePath(QStringLiteral("firebird.conf"))) + '\n';
    conf += "ServerMode = SuperClassic\n";
    // The shared mode gives each attachment its own page cache, by default an eighth of the
    // SuperServer's; the SuperServer's size keeps the exports as fast, unless the machine chose one.
    QFile machineConf(machine.filePath(QStringLiteral("firebird.conf")));
    bool machineSetsCache = false;
    if (machineConf.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : machineConf.readAll().split('\n'))
            machineSetsCache = machineSetsCache || line.trimmed().startsWith("DefaultDbCachePages");
    }
    if (!machineSetsCache)
        conf += "DefaultDbCachePages = 2048\n";
    const QString confFile = ownRoot + QStringLiteral("/firebird.conf");
    QFile current(confFile);
    if (!(current.open(QIODevice::ReadOnly) && current.readAll() == conf)) {
        current.close();
        QSaveFile file(confFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(conf) != conf.size() || !file.commit())
            return; // the engine keeps the machine's mode: one process at a time, as before
    }
    qputenv("FIREBIRD", QFile::encodeName(ownRoot));
}

} // namespace

Firebird::IMaster *Client::master()
{
    static Firebird::IMaster *const instance = [] {
        useSharedEmbeddedMode();
        return Firebird::fb_get_master_interface();
    }();
    return instance;
}

Firebird::IUtil *Client::util()
{
    return master()->getUtilInterface();
}

} // namespace vediv::firebird
