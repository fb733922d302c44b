#include "core/FormatSettings.h"

namespace vediv {

FormatSettings &formatSettings()
{
    static FormatSettings settings;
    return settings;
}

} // namespace vediv
