#include "shell/VedivApplication.h"

#include "shell/UnhandledFailures.h"

namespace vediv::shell {

VedivApplication::VedivApplication(int &argc, char **argv) : QApplication(argc, argv) { }

bool VedivApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        UnhandledFailures::report(std::current_exception());
    }
    return false;
}

} // namespace vediv::shell
