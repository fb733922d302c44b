#pragma once

#include "RecordingCommandHost.h"
#include "shell/IFilePickers.h"
#include "shell/IUrlOpener.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

namespace vediv::shell::testing {

// The clerk at the window's boxes: the one recording fake of the boxes, shared with the command tests.
using vediv::testing::RecordingCommandHost;

// Answers the pickers from what the test set; none means the clerk cancelled.
class ScriptedFilePickers : public IFilePickers
{
public:
    struct FileRequest
    {
        QString title;
        QString filter;
        QString initialFolder;
    };

    std::optional<QString> file;
    std::optional<QString> folder;
    std::vector<FileRequest> fileRequests;
    QStringList folderTitles;

    std::optional<QString> pickFile(QWidget *, const QString &title, const QString &filter,
                                    const QString &initialFolder) override
    {
        fileRequests.push_back({title, filter, initialFolder});
        return file;
    }

    std::optional<QString> pickFolder(QWidget *, const QString &title) override
    {
        folderTitles << title;
        return folder;
    }

    std::optional<QString> saveFile;
    // When set, answers the save picker from the suggested name instead of saveFile.
    std::function<std::optional<QString>(const QString &suggestedName)> saveFileFor;
    std::vector<FileRequest> saveRequests;

    std::optional<QString> pickSaveFile(QWidget *, const QString &title, const QString &filter,
                                        const QString &suggestedName) override
    {
        saveRequests.push_back({title, filter, suggestedName});
        return saveFileFor ? saveFileFor(suggestedName) : saveFile;
    }
};

// Records the addresses instead of opening a browser.
class RecordingUrlOpener : public IUrlOpener
{
public:
    std::vector<QUrl> opened;
    bool succeed = true;

    bool openUrl(const QUrl &url) override
    {
        opened.push_back(url);
        return succeed;
    }
};

} // namespace vediv::shell::testing
