/*
 * A small button that paints a glyph inside a raised or sunken bevel. It takes one of up to four
 * square frames from a horizontal strip according to its state: normal, disabled, pressed or
 * checked. The default glyph is a pixmap from the library's resources, which are registered before
 * the first load, and setting a null pixmap brings it back. With no focus policy, clicking the
 * button does not take focus.
 */
#include "controls/TEvBtnNumEdit.h"

#include "controls/ControlsResources.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace vediv::controls {

TEvBtnNumEdit::TEvBtnNumEdit(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("BtnNumEdit"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    m_glyph = defaultGlyph();
}

QPixmap TEvBtnNumEdit::defaultGlyph()
{
    ControlsResources::init();
    return QPixmap(QStringLiteral(":/controls/NUMED_CALC.xpm"));
}

void TEvBtnNumEdit::setGlyph(const QPixmap &glyph)
{
    m_glyph = glyph.isNull() ? defaultGlyph() : glyph;
    update();
}

int TEvBtnNumEdit::glyphImageCount() const
{
    const int w = m_glyph.width();
    const int h = m_glyph.height();
    // A strip counts as several square frames only when its width is a whole multiple of its
    // height, from 1 to 4 frames. A 64x16 strip holds 4 and a 48x16 strip holds 3; an 80x16 or
    // 40x16 strip is one picture.
    if (h <= 0 || w % h != 0)
        return 1;
    const int count = w / h;
    return count >= 1 && count <= 4 ? count : 1;
}

QPixmap TEvBtnNumEdit::glyphImage(int index) const
{
    const int count = glyphImageCount();
    // A state with no frame of its own falls back to the first frame: in a 2-frame strip, pressed
    // (2) and checked (3) both show the normal image.
    if (count == 1 || index >= count)
        return count == 1 ? m_glyph : m_glyph.copy(0, 0, m_glyph.height(), m_glyph.height());
    const int side = m_glyph.height();
    return m_glyph.copy(index * side, 0, side, side);
}

void TEvBtnNumEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &pal = palette();
    const QRect r = rect();
    painter.fillRect(r, pal.color(QPalette::Button));
    const bool pressed = isDown();
    if (!pressed && r.width() >= 4 && r.height() >= 4) {
        // Outer ring: face at top and left, window frame at bottom and right; inner ring: highlight
        // and shadow.
        const auto ring = [&painter](const QRect &box, const QColor &topLeft, const QColor &bottomRight) {
            painter.setPen(topLeft);
            painter.drawLine(box.topLeft(), box.topRight());
            painter.drawLine(box.topLeft(), box.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(box.bottomLeft(), box.bottomRight());
            painter.drawLine(box.topRight(), box.bottomRight());
        };
        ring(r, pal.color(QPalette::Button), pal.color(QPalette::Shadow));
        ring(r.adjusted(1, 1, -1, -1), pal.color(QPalette::Light), pal.color(QPalette::Dark));
    } else if (pressed) {
        painter.setPen(pal.color(QPalette::Dark));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
    int index = 0;
    if (!isEnabled())
        index = 1;
    else if (pressed)
        index = 2;
    else if (isChecked())
        index = 3;
    QPixmap image = glyphImage(index);
    // A strip with fewer than two frames has no disabled frame, so the style generates a greyed
    // copy of the image.
    if (!isEnabled() && glyphImageCount() < 2) {
        QStyleOption option;
        option.initFrom(this);
        image = style()->generatedIconPixmap(QIcon::Disabled, image, &option);
    }
    if (image.isNull())
        return;
    QSize size = image.size();
    const QSize room = r.adjusted(2, 2, -2, -2).size();
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room, Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(r.center());
    if (pressed)
        target.translate(1, 1);
    painter.drawPixmap(target, image);
}

} // namespace vediv::controls
