#include "OffscreenWarnings.h"
#include "shell/VedivApplication.h"

#include <QtGlobal>

#include <gtest/gtest.h>

// Widgets need an application object before any test runs; the offscreen platform draws without
// a display, as on the build machines.
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vediv::testing::quietOffscreenWarnings();
    ::testing::InitGoogleTest(&argc, argv);
    vediv::shell::VedivApplication app(argc, argv);
    // Tests close windows without an event loop; nothing must start ending the application.
    app.setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
