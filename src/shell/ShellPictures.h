#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace vediv::shell {

// The program's own small pictures (the window's image holder). The fixed ones are SVG files of the
// library's resources, drawn at their own size; the badge and the program's icon are painted, since
// they scale to any square and carry the letter of the running system's font.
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

    // The suite's badge: a rounded white square with the initial "Q" and a small ledger rule
    // under it, scaled to the square given (the banner's is 46 pixels).
    static void paintBadge(QPainter &p, const QRectF &square);
    // The program's icon: the badge on the band's teal, filling the square given. Drawn as
    // shapes only (the letter as its outline), so that every paint device gets the same picture.
    static void paintProgramIcon(QPainter &p, const QRectF &square);
    // The program's icon in the usual sizes, for the window and the desktop.
    static QIcon programIcon();
};

} // namespace vediv::shell
