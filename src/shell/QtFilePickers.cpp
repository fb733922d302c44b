#include "shell/QtFilePickers.h"

#include <QDir>
#include <QFileDialog>

namespace vediv::shell {

std::optional<QString> QtFilePickers::pickFile(QWidget *parent, const QString &title, const QString &filter,
                                               const QString &initialFolder)
{
    // "C:\" does not exist everywhere; the home folder is the next best start.
    const QString start = QDir(QDir::fromNativeSeparators(initialFolder)).exists() ? initialFolder : QDir::homePath();
    const QString file = QFileDialog::getOpenFileName(parent, title, start, filter);
    if (file.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(file);
}

std::optional<QString> QtFilePickers::pickFolder(QWidget *parent, const QString &title)
{
    const QString folder = QFileDialog::getExistingDirectory(parent, title);
    if (folder.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(folder);
}

std::optional<QString> QtFilePickers::pickSaveFile(QWidget *parent, const QString &title, const QString &filter,
                                                   const QString &suggestedName)
{
    const QString file =
        QFileDialog::getSaveFileName(parent, title, QDir(QDir::homePath()).filePath(suggestedName), filter);
    if (file.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(file);
}

} // namespace vediv::shell
