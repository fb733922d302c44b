#include "errors/AppException.h"

namespace vediv::errors {

void InstallAppException()
{
    // Intentionally empty until the application's handler exists (see the header).
}

} // namespace vediv::errors
