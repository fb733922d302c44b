#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace vediv {

enum class MessageIcon { Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// The modal boxes shown to the clerk: a message, an input box and the error-list window. The
// program shows real dialogs over the window in front (shell::QtMessageBoxes); the batch tool
// prints and answers by its options; tests record the boxes and answer them from a script.
class IDialogs
{
public:
    virtual ~IDialogs() = default;

    // A modal message box. `text` may hold "\r" (or "\r\n") line breaks.
    virtual MessageAnswer showMessage(const QString &text, const QString &caption, MessageIcon icon,
                                      MessageButtons buttons = MessageButtons::Ok) = 0;

    // An input box; no value when the clerk cancels.
    virtual std::optional<QString> askText(const QString &caption, const QString &prompt, const QString &initial) = 0;

    // The error-list window: shows the lines modally.
    virtual void showErrorList(const QStringList &lines) = 0;
};

} // namespace vediv
