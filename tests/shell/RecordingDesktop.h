#pragma once

#include "shell/IFilePickers.h"
#include "shell/IMessageBoxes.h"
#include "shell/IUrlOpener.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace vediv::shell::testing {

// Stands in for the clerk at the window's boxes: records each box and answers Yes/No questions
// from a queue (Yes when it is empty). `onMessage` lets a test look at the window while a box is up.
class RecordingMessageBoxes : public IMessageBoxes
{
public:
    struct Message
    {
        QString text;
        QString caption;
        MessageIcon icon;
        MessageButtons buttons;
    };

    std::vector<Message> messages;
    // An input box as the window asked it.
    struct TextQuestion
    {
        QString caption;
        QString prompt;
        QString initial;
    };

    std::vector<QStringList> errorLists;
    std::vector<TextQuestion> textQuestions;
    std::deque<MessageAnswer> answers;
    std::deque<std::optional<QString>> textAnswers;
    std::function<void(const Message &)> onMessage;

    MessageAnswer showMessage(QWidget *, const QString &text, const QString &caption, MessageIcon icon,
                              MessageButtons buttons) override
    {
        messages.push_back({text, caption, icon, buttons});
        if (onMessage)
            onMessage(messages.back());
        if (buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        if (answers.empty())
            return MessageAnswer::Yes;
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::optional<QString> askText(QWidget *, const QString &caption, const QString &prompt,
                                   const QString &initial) override
    {
        textQuestions.push_back({caption, prompt, initial});
        std::optional<QString> answer;
        if (!textAnswers.empty()) {
            answer.swap(textAnswers.front());
            textAnswers.pop_front();
        }
        return answer;
    }

    void showErrorList(QWidget *, const QStringList &lines) override { errorLists.push_back(lines); }
};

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
    std::vector<FileRequest> saveRequests;

    std::optional<QString> pickSaveFile(QWidget *, const QString &title, const QString &filter,
                                        const QString &suggestedName) override
    {
        saveRequests.push_back({title, filter, suggestedName});
        return saveFile;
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
