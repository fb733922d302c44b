#include "db/firebird/CallCancellation.h"

#include "db/firebird/Database.h"
#include "db/firebird/Status.h"

namespace vediv::firebird {

void CallCancellation::cancel(Database &database)
{
    if (!database.isAttached())
        return;
    Status status;
    // A failure (the call ended meanwhile, the connection is gone) leaves nothing to stop.
    database.attachment()->cancelOperation(status.get(), fb_cancel_raise);
}

void CallCancellation::abort(Database &database)
{
    database.abortRunningCall();
}

void CallCancellation::forget(Database &database)
{
    if (!database.isAttached())
        return;
    // Turning the cancellation off drops a pending request; it is turned on again at once.
    Status status;
    Firebird::IAttachment *attachment = database.attachment();
    attachment->cancelOperation(status.get(), fb_cancel_disable);
    attachment->cancelOperation(status.get(), fb_cancel_enable);
}

} // namespace vediv::firebird
