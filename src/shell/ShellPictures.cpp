#include "shell/ShellPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace vediv::shell {

namespace {

QPixmap transparentPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void drawSheet(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath page;
    page.moveTo(6, 2);
    page.lineTo(20, 2);
    page.lineTo(27, 9);
    page.lineTo(27, 30);
    page.lineTo(6, 30);
    page.closeSubpath();
    p.setPen(QPen(QColor(0x5f, 0x6b, 0x73), 1.2));
    p.setBrush(QColor(0xfc, 0xfd, 0xfd));
    p.drawPath(page);
    p.setBrush(QColor(0xd9, 0xe4, 0xe8));
    QPainterPath fold;
    fold.moveTo(20, 2);
    fold.lineTo(20, 9);
    fold.lineTo(27, 9);
    fold.closeSubpath();
    p.drawPath(fold);
    p.setPen(QPen(ShellPictures::teal(), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int y = 13; y <= 25; y += 4)
        p.drawLine(QPointF(10, y), QPointF(y == 25 ? 18 : 23, y));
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
    QPixmap pixmap = transparentPixmap(32);
    QPainter p(&pixmap);
    drawSheet(p);
    p.end();
    return QIcon(pixmap);
}

QIcon ShellPictures::annexSheetUsed()
{
    QPixmap pixmap = transparentPixmap(32);
    QPainter p(&pixmap);
    drawSheet(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x21, 0xa1, 0x21));
    p.drawEllipse(QPointF(23, 24), 7.5, 7.5);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath check;
    check.moveTo(19.5, 24);
    check.lineTo(22.2, 26.8);
    check.lineTo(26.8, 21.2);
    p.drawPath(check);
    p.end();
    return QIcon(pixmap);
}

QPixmap ShellPictures::hourglass()
{
    QPixmap pixmap = transparentPixmap(48);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 6), QPointF(36, 6));
    p.drawLine(QPointF(12, 42), QPointF(36, 42));
    QPainterPath glass;
    glass.moveTo(15, 8);
    glass.cubicTo(15, 20, 22, 21, 22, 24);
    glass.cubicTo(22, 27, 15, 28, 15, 40);
    glass.lineTo(33, 40);
    glass.cubicTo(33, 28, 26, 27, 26, 24);
    glass.cubicTo(26, 21, 33, 20, 33, 8);
    glass.closeSubpath();
    p.setPen(QPen(QColor(0xe0, 0xf2, 0xf1), 2));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawPath(glass);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xc0, 0x4b));
    QPainterPath sand;
    sand.moveTo(18, 14);
    sand.lineTo(30, 14);
    sand.cubicTo(29, 18, 25, 20, 24, 22);
    sand.cubicTo(23, 20, 19, 18, 18, 14);
    p.drawPath(sand);
    QPainterPath heap;
    heap.moveTo(17, 38);
    heap.cubicTo(19, 33, 22, 31, 24, 30);
    heap.cubicTo(26, 31, 29, 33, 31, 38);
    heap.closeSubpath();
    p.drawPath(heap);
    p.end();
    return pixmap;
}

QIcon ShellPictures::folder()
{
    QPixmap pixmap = transparentPixmap(16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xa0, 0x7a, 0x1c), 1));
    p.setBrush(QColor(0xf2, 0xc9, 0x5c));
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(14.5, 5);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(0xf8, 0xdb, 0x86));
    p.drawRect(QRectF(1.5, 7, 13, 6.5));
    p.end();
    return QIcon(pixmap);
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
