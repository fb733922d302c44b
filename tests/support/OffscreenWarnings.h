#pragma once

#include <QString>
#include <QtGlobal>

namespace vediv::testing {

// The offscreen platform warns about window features it lacks (nothing a widget test looks at); the test mains
// install this before the application object so the warnings do not bury a failure. Other messages pass on.
inline void quietOffscreenWarnings()
{
    static QtMessageHandler standardHandler = nullptr;
    standardHandler =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (message.startsWith(QStringLiteral("This plugin does not support")))
                return;
            if (standardHandler)
                standardHandler(type, context, message);
        });
}

} // namespace vediv::testing
