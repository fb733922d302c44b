#pragma once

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

    // An input box; no value when the clerk cancels.
    virtual std::optional<QString> askText(const QString &caption, const QString &prompt, const QString &initial) = 0;

    // Moves the keyboard focus to the named control of the window (e.g. "edDirSISOCP").
    virtual void focusControl(const QString &controlName) = 0;

    // Opens the drop-down of the named list (e.g. "cbSemestre").
    virtual void dropDownControl(const QString &controlName) = 0;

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
