#pragma once

namespace vediv::testing {

// How long a test waits for a state before it fails instead of waiting on: far more than a slow
// machine (or the sanitizer build) ever needs, and soon reached by a hang, so that one fault costs
// the suite a minute, not the whole job's time.

// A run on a small fixture: a window's run to its end, a run's thread waiting for the window.
inline constexpr int RunBoundMs = 60'000;

// A program that a test starts and waits for: the demo installation, the batch tool.
inline constexpr int ProgramBoundMs = 120'000;

} // namespace vediv::testing
