#pragma once

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <csignal>
#endif

namespace vediv::terminationsignals {

#ifdef Q_OS_LINUX
// SIGTERM, SIGINT and SIGHUP: the signals that end the window and the batch tool, each through a
// path of its own (never a handler), with exit code 128 + the signal's number.
sigset_t set();
#endif

// Blocks those signals in the calling thread. Called before any thread starts (Qt, Firebird), so
// that every thread inherits the block and the Firebird client's own handlers never see them.
void block();

} // namespace vediv::terminationsignals
