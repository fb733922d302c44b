#pragma once

#include "core/ICommandHost.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

namespace vediv::testing {

// Stands in for the window in command tests: records every message, focus and feedback change,
// and answers questions and input boxes from queues the test fills beforehand.
class RecordingCommandHost : public ICommandHost
{
public:
    struct Message
    {
        QString text;
        QString caption;
        MessageIcon icon;
        MessageButtons buttons;
    };

    // An input box as the command asked it.
    struct TextQuestion
    {
        QString caption;
        QString prompt;
        QString initial;
    };

    std::vector<Message> messages;
    std::vector<TextQuestion> textQuestions;
    std::vector<CommandInput> refused;
    std::vector<bool> busyChanges;
    std::vector<std::pair<int, int>> progress;
    std::vector<QStringList> errorLists;
    int progressPosition = 0;
    bool busy = false;

    std::deque<MessageAnswer> answers; // for Yes/No questions; Yes when empty
    bool asks = true;                  // false: stands in for the batch tool, where no one answers

    bool canAsk() const override { return asks; }
    QStringList textAnswers; // for input boxes, in order; cancel when used up

    MessageAnswer showMessage(const QString &text, const QString &caption, MessageIcon icon,
                              MessageButtons buttons) override
    {
        messages.push_back({text, caption, icon, buttons});
        if (buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        if (answers.empty())
            return MessageAnswer::Yes;
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::optional<QString> askText(const QString &caption, const QString &prompt, const QString &initial) override
    {
        textQuestions.push_back({caption, prompt, initial});
        if (textAnswers.isEmpty())
            return std::nullopt;
        return textAnswers.takeFirst();
    }

    void refuseInput(CommandInput input) override { refused.push_back(input); }

    void setBusy(bool value) override
    {
        busy = value;
        busyChanges.push_back(value);
        progressPosition = 0;
    }

    void reportProgress(int position, int total) override
    {
        progress.emplace_back(position, total);
        if (total > 0)
            progressPosition = position;
    }

    void showErrorList(const QStringList &lines) override { errorLists.push_back(lines); }

    // Whether the command did anything besides messages and input boxes (focus, drop-down, busy, progress, lists).
    bool usedMoreThanBoxes() const
    {
        return !refused.empty() || !busyChanges.empty() || !progress.empty() || !errorLists.empty();
    }
};

} // namespace vediv::testing
