#pragma once

#include "errors/ErrorTranslation.h"

#include <QStringList>

#include <exception>

namespace vediv::errors {

// What the batch tool prints for a failure: the boxes the window would show, joined by line feeds,
// each carriage return a line break, ended by a line feed; every user name and password of
// `secrets` masked. A failure the window would drop without a box (a status code without a message,
// an empty text) prints its own text, or a short notice when it has none: a script must not see a
// failure without a word.
QString consoleMessage(std::exception_ptr failure, const TranslationSettings &settings, const QStringList &secrets);

} // namespace vediv::errors
