#pragma once

#include "core/ICommandHost.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace vediv::testing {

// Stands in for the clerk at the boxes, for commands and windows alike: records every message, focus
// and feedback change, and answers questions and input boxes from queues the test fills beforehand.
// `onMessage` lets a test look at the window while a box is up.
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
    QStringList steps;
    int progressPosition = 0;
    bool busy = false;

    std::deque<MessageAnswer> answers;              // for Yes/No questions; Yes when empty
    std::deque<std::optional<QString>> textAnswers; // for input boxes, in order (none: cancel); cancel when used up
    bool asks = true;                               // false: stands in for the batch tool, where no one answers
    std::function<void(const Message &)> onMessage;
    std::function<void(const QStringList &)> onErrorList;

    bool canAsk() const override { return asks; }

    MessageAnswer showMessage(const QString &text, const QString &caption, MessageIcon icon,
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

    std::optional<QString> askText(const QString &caption, const QString &prompt, const QString &initial) override
    {
        textQuestions.push_back({caption, prompt, initial});
        std::optional<QString> answer;
        if (!textAnswers.empty()) {
            answer.swap(textAnswers.front());
            textAnswers.pop_front();
        }
        return answer;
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

    void reportStep(const QString &step) override { steps << step; }

    void showErrorList(const QStringList &lines) override
    {
        errorLists.push_back(lines);
        if (onErrorList)
            onErrorList(lines);
    }

    // Whether the command did anything besides messages and input boxes (focus, drop-down, busy, progress,
    // steps, lists).
    bool usedMoreThanBoxes() const
    {
        return !refused.empty() || !busyChanges.empty() || !progress.empty() || !steps.isEmpty() || !errorLists.empty();
    }
};

} // namespace vediv::testing
