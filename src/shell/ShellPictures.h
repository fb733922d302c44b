#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace vediv::shell {

// The program's own small pictures (the window's image holder), drawn rather than shipped as files.
class ShellPictures
{
public:
    ShellPictures() = delete;

    static QColor teal();     // the suite's band colour
    static QColor darkTeal(); // titles and headers

    // Picture 0 of the Anexos list: a 32-pixel report sheet.
    static QIcon annexSheet();
    // The same sheet carrying the state mark of a row already used.
    static QIcon annexSheetUsed();
    // The 48-pixel picture of the wait window.
    static QPixmap hourglass();
    // The 16-pixel folder of the browse buttons.
    static QIcon folder();
};

} // namespace vediv::shell
