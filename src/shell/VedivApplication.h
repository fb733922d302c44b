#pragma once

#include <QApplication>

namespace vediv::shell {

// The application object: a failure that escapes an event handler is reported through
// UnhandledFailures instead of ending the program, and the event loop goes on.
class VedivApplication : public QApplication
{
    Q_OBJECT

public:
    VedivApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace vediv::shell
