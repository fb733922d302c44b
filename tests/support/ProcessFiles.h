#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace vediv::test {

#ifdef Q_OS_LINUX
// Whether the process has the file open (its /proc entry lists it among its descriptors): how the
// tests tell that a started program holds the year's database, i.e. that it is up.
inline bool processHasFileOpen(qint64 pid, const QString &file)
{
    const QString target = QFileInfo(file).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    const QStringList entries = descriptors.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (QFileInfo(descriptors.filePath(entry)).canonicalFilePath() == target)
            return true;
    }
    return false;
}
#endif

} // namespace vediv::test
