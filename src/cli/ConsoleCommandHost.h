#pragma once

#include "core/ICommandHost.h"

#include <optional>

namespace vediv::cli {

class Console;

// The batch tool's side of a command's dialogue with the clerk: messages are printed
// (information and questions to standard output, warnings and errors to standard error), every
// question is answered Yes, the input box gets the answer given on the command line, and what
// only moves the window's controls or its wait feedback is ignored.
class ConsoleCommandHost : public ICommandHost
{
public:
    // inputAnswer: what every input box receives; no value answers as a cancel.
    explicit ConsoleCommandHost(Console &console, std::optional<QString> inputAnswer = std::nullopt);

    MessageAnswer showMessage(const QString &text, const QString &caption, MessageIcon icon,
                              MessageButtons buttons = MessageButtons::Ok) override;
    std::optional<QString> askText(const QString &caption, const QString &prompt, const QString &initial) override;
    void focusControl(const QString &controlName) override;
    void dropDownControl(const QString &controlName) override;
    void setBusy(bool busy) override;
    void reportProgress(int position, int total) override;
    void showErrorList(const QStringList &lines) override;

    // The text with its "\r\n" and "\r" line breaks as newlines, ending in one.
    static QString consoleLines(QString text);

private:
    Console &m_console;
    std::optional<QString> m_inputAnswer;
};

} // namespace vediv::cli
