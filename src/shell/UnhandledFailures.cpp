#include "shell/UnhandledFailures.h"

#include "core/Exceptions.h"
#include "shell/QtMessageBoxes.h"

namespace vediv::shell {

namespace {

UnhandledFailures::Handler &handlerSlot()
{
    static UnhandledFailures::Handler handler;
    return handler;
}

void showDefault(std::exception_ptr failure)
{
    // Over the window in front, if any.
    QtMessageBoxes().showMessage(UnhandledFailures::describe(failure), QStringLiteral("Erro"), MessageIcon::Error,
                                 MessageButtons::Ok);
}

} // namespace

void UnhandledFailures::setHandler(Handler handler)
{
    handlerSlot() = std::move(handler);
}

void UnhandledFailures::report(std::exception_ptr failure) noexcept
{
    try {
        if (handlerSlot())
            handlerSlot()(failure);
        else
            showDefault(failure);
    } catch (...) {
    }
}

QString UnhandledFailures::describe(std::exception_ptr failure)
{
    if (!failure)
        return QString();
    try {
        std::rethrow_exception(failure);
    } catch (const Exception &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    return QStringLiteral("Erro desconhecido.");
}

} // namespace vediv::shell
