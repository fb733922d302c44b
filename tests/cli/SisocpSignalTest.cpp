// The batch tool stopped by a termination signal in the middle of an export, embedded engine.
#include "ExportInstallation.h"
#include "SignalTest.h"

#include <gtest/gtest.h>

namespace {

TEST(SisocpSignalTest, EverySignalEndsTheRunWritingNothing)
{
    // Large enough for a run of a few seconds, small enough to build quickly.
    const cli_export_test::ExportInstallation installation(40000);
    signal_test::checkStopsAcrossTheRun(QStringLiteral(VEDIV_CLI_PATH), installation.root(),
                                        installation.settingsFile());
}

} // namespace
