#pragma once

#include "errors/ErrorTranslation.h"

#include <exception>

namespace vediv::errors {

// The kind, status code and text of a failure, as the handler reads them: our exceptions by class
// (a subclass counting as its base), their message as M; any other std::exception as a failure of
// no listed kind with its what() text; anything else as such a failure with an empty text.
Failure classifyFailure(std::exception_ptr failure);

} // namespace vediv::errors
