#include "errors/ConsoleMessage.h"

#include "errors/FailureClassification.h"

namespace vediv::errors {

QString consoleMessage(std::exception_ptr failure, const TranslationSettings &settings, const QStringList &secrets)
{
    const Failure classified = classifyFailure(failure);
    const Translation translation = translateFailure(classified, settings);
    QStringList texts;
    for (const ErrorBox &box : translation.boxes)
        texts << box.text;
    QString message = texts.join(QLatin1Char('\n'));
    if (message.isEmpty())
        message = classified.text.isEmpty() ? QStringLiteral("Erro sem descrição.") : classified.text;
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    message.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return maskSecrets(message, secrets) + QLatin1Char('\n');
}

} // namespace vediv::errors
