#include "cli/ConsoleCommandHost.h"

#include "cli/Console.h"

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
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    return text;
}

MessageAnswer ConsoleCommandHost::showMessage(const QString &text, const QString &, MessageIcon icon,
                                              MessageButtons buttons)
{
    if (icon == MessageIcon::Warning || icon == MessageIcon::Error)
        m_console.err(consoleLines(text));
    else
        m_console.out(consoleLines(text));
    // No one is there to answer: the batch tool goes on as a clerk who agrees would.
    return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

std::optional<QString> ConsoleCommandHost::askText(const QString &, const QString &, const QString &)
{
    return m_inputAnswer;
}

void ConsoleCommandHost::focusControl(const QString &) {}

void ConsoleCommandHost::dropDownControl(const QString &) {}

void ConsoleCommandHost::setBusy(bool) {}

void ConsoleCommandHost::reportProgress(int, int) {}

void ConsoleCommandHost::showErrorList(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    m_console.out(text);
}

} // namespace vediv::cli
