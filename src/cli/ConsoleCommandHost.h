#pragma once

#include "core/ICommandHost.h"

#include <map>
#include <optional>

namespace vediv::cli {

class Console;

// The batch tool's side of a command's dialogue with the clerk: messages are printed
// (information to standard output, warnings and errors to standard error). It asks nothing:
// commands see canAsk() false and say what they did instead; a question that still comes is
// answered Yes without being printed. The input box gets the answer given on the command line,
// and what only moves the window's controls or its wait feedback is ignored.
class ConsoleCommandHost : public ICommandHost
{
public:
    // inputAnswer: what every input box receives; no value answers as a cancel.
    explicit ConsoleCommandHost(Console &console, std::optional<QString> inputAnswer = std::nullopt);

    MessageAnswer showMessage(const QString &text, const QString &caption, MessageIcon icon,
                              MessageButtons buttons = MessageButtons::Ok) override;
    bool canAsk() const override { return false; }
    std::optional<QString> askText(const QString &caption, const QString &prompt, const QString &initial) override;
    // Names the command's option for a refused input ("--saida").
    void refuseInput(CommandInput input) override;
    void setOptionName(CommandInput input, const QString &option);
    void setBusy(bool busy) override;
    void reportProgress(int position, int total) override;
    void reportStep(const QString &step) override;
    void showErrorList(const QStringList &lines) override;

    // The text with its "\r\n" and "\r" line breaks as newlines, ending in one.
    static QString consoleLines(QString text);

private:
    Console &m_console;
    std::optional<QString> m_inputAnswer;
    std::map<CommandInput, QString> m_optionNames;
};

} // namespace vediv::cli
