#include "controls/ControlsResources.h"

#include <QtGlobal>

// Outside every namespace, as Qt's resource registration requires.
static void initControlsResource()
{
    Q_INIT_RESOURCE(controls);
}

namespace vediv::controls {

void ControlsResources::init()
{
    static const bool done = (initControlsResource(), true);
    Q_UNUSED(done);
}

} // namespace vediv::controls
