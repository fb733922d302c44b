#pragma once

#include "core/CommandInput.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vediv {

enum class MessageIcon { Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// What a command needs from whoever runs it: the main window shows real dialogs and moves its
// controls; the batch tool prints and answers by its options; tests record and answer from a script.
// Commands never talk to the clerk any other way.
class ICommandHost
{
public:
    virtual ~ICommandHost() = default;

    // A modal message box. `text` may hold "\r" (or "\r\n") line breaks.
    virtual MessageAnswer showMessage(const QString &text, const QString &caption, MessageIcon icon,
                                      MessageButtons buttons = MessageButtons::Ok) = 0;

    // False where no one is there to answer (the batch tool): a command then asks nothing and says
    // what it did instead, going on as a clerk who agrees would.
    virtual bool canAsk() const { return true; }

    // An input box; no value when the clerk cancels.
    virtual std::optional<QString> askText(const QString &caption, const QString &prompt, const QString &initial) = 0;

    // The command refused this input (after telling why): the window moves the focus to its
    // control or opens its list; the batch tool names its option. Commands name no control.
    virtual void refuseInput(CommandInput input) = 0;

    // Shows or hides the command's wait feedback (wait panel and busy cursor); both put the
    // progress bar back at 0.
    virtual void setBusy(bool busy) = 0;

    // Moves the command's progress bar; total 0 leaves the bar as it is. Also lets the window
    // process pending paint and input.
    virtual void reportProgress(int position, int total) = 0;

    // The error-list window: shows the lines modally.
    virtual void showErrorList(const QStringList &lines) = 0;
};

} // namespace vediv
