#pragma once

namespace vediv::errors {

// Makes the application's exception handler the handler for every unhandled failure.
// Safe to call any number of times; only the first call has an effect.
//
// Stub: the handler (module uAppException) is not built yet, so this does nothing and
// failures keep Qt's default treatment. The settings lookup already calls it where the
// suite does, so filling it in later needs no change to its callers.
void InstallAppException();

} // namespace vediv::errors
