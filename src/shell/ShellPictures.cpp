#include "shell/ShellPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

// Outside every namespace, as Qt's resource registration requires; the pictures are compiled into
// this static library, and may be asked for before the main window exists (the wait window).
static void initShellPictures()
{
    Q_INIT_RESOURCE(shell);
}

namespace vediv::shell {

namespace {

QPixmap transparentPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A picture of the resources drawn at its own size: the lists and buttons show it pixel for pixel.
QPixmap resourcePicture(const QString &name, int size)
{
    initShellPictures();
    QSvgRenderer renderer(QStringLiteral(":/shell/pictures/") + name);
    QPixmap pixmap = transparentPixmap(size);
    QPainter p(&pixmap);
    renderer.render(&p);
    p.end();
    return pixmap;
}

} // namespace

QColor ShellPictures::teal()
{
    return QColor(0x00, 0x80, 0x80);
}

QColor ShellPictures::darkTeal()
{
    return QColor(0x0b, 0x4f, 0x55);
}

QIcon ShellPictures::annexSheet()
{
    return QIcon(resourcePicture(QStringLiteral("annex-sheet.svg"), 32));
}

QIcon ShellPictures::annexSheetUsed()
{
    return QIcon(resourcePicture(QStringLiteral("annex-sheet-used.svg"), 32));
}

QPixmap ShellPictures::hourglass()
{
    return resourcePicture(QStringLiteral("hourglass.svg"), 48);
}

QIcon ShellPictures::folder()
{
    return QIcon(resourcePicture(QStringLiteral("folder.svg"), 16));
}

void ShellPictures::paintBadge(QPainter &p, const QRectF &square)
{
    // Measures of the banner's 46-pixel badge, scaled.
    const qreal unit = square.height() / 46.0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(square, 9 * unit, 9 * unit);

    // The letter as its outline, centred a little above the middle to leave room for the rule.
    QFont initial;
    initial.setBold(true);
    initial.setPixelSize(qMax(1, qRound(30 * unit)));
    QPainterPath letter;
    letter.addText(0, 0, initial, QStringLiteral("Q"));
    const QRectF bounds = letter.boundingRect();
    const QPointF centre(square.center().x(), square.top() + 20 * unit);
    p.setBrush(darkTeal());
    p.drawPath(letter.translated(centre - bounds.center()));

    p.setPen(QPen(QColor(0xf2, 0xc0, 0x4b), 3 * unit, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(square.left() + 12 * unit, square.bottom() - 8 * unit),
               QPointF(square.right() - 12 * unit, square.bottom() - 8 * unit));
    p.restore();
}

void ShellPictures::paintProgramIcon(QPainter &p, const QRectF &square)
{
    const qreal side = square.width();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(teal());
    p.drawRoundedRect(square, side * 0.18, side * 0.18);
    const qreal inset = side * 0.1;
    paintBadge(p, square.adjusted(inset, inset, -inset, -inset));
    p.restore();
}

QIcon ShellPictures::programIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap = transparentPixmap(size);
        QPainter p(&pixmap);
        paintProgramIcon(p, QRectF(0, 0, size, size));
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace vediv::shell
