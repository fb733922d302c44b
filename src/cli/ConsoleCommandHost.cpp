#include "cli/ConsoleCommandHost.h"

#include "cli/Console.h"
#include "core/Cancellation.h"

#include <utility>

namespace vediv::cli {

ConsoleCommandHost::ConsoleCommandHost(Console &console, std::optional<QString> inputAnswer)
    : m_console(console), m_inputAnswer(std::move(inputAnswer))
{
}

QString ConsoleCommandHost::consoleLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // What comes from a file (a line of an arbitrary file) must not drive the terminal: control
    // characters other than the line break and the tab are shown as \xNN.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if ((c < 0x20 && c != u'\n' && c != u'\t') || (c >= 0x7F && c < 0xA0)) {
            const QString escaped =
                QStringLiteral("\\x") + QString::number(int(c), 16).rightJustified(2, QLatin1Char('0')).toUpper();
            text.replace(i, 1, escaped);
            i += escaped.size() - 1;
        }
    }
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    return text;
}

MessageAnswer ConsoleCommandHost::showMessage(const QString &text, const QString &, MessageIcon icon,
                                              MessageButtons buttons)
{
    // After a stop request a warning or an error is the stop's own doing (a cancelled database
    // call reported as a failed result): the run ends as stopped instead.
    if (icon != MessageIcon::Information)
        Cancellation::throwIfRequested();
    // No one is there to answer: the batch tool goes on as a clerk who agrees would, unprinted.
    if (buttons == MessageButtons::YesNo)
        return MessageAnswer::Yes;
    if (icon == MessageIcon::Warning || icon == MessageIcon::Error)
        m_console.err(consoleLines(text));
    else
        m_console.out(consoleLines(text));
    return MessageAnswer::Ok;
}

std::optional<QString> ConsoleCommandHost::askText(const QString &, const QString &, const QString &)
{
    return m_inputAnswer;
}

void ConsoleCommandHost::setOptionName(CommandInput input, const QString &option)
{
    m_optionNames[input] = option;
}

void ConsoleCommandHost::refuseInput(CommandInput input)
{
    const auto found = m_optionNames.find(input);
    if (found != m_optionNames.end())
        m_console.err(QStringLiteral("Confira a opção %1.\n").arg(found->second));
}

void ConsoleCommandHost::setBusy(bool busy)
{
    if (busy)
        Cancellation::throwIfRequested();
}

// The run's progress points are where a stop request is obeyed.
void ConsoleCommandHost::reportProgress(int, int)
{
    Cancellation::throwIfRequested();
}

void ConsoleCommandHost::reportStep(const QString &)
{
    Cancellation::throwIfRequested();
}

void ConsoleCommandHost::showErrorList(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    m_console.out(text);
}

} // namespace vediv::cli
