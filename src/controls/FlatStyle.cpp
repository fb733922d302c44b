/*
 * Paints the standard Qt controls in a flat look, taking every colour by name from TEvXPStyle's
 * table and handing whatever it does not draw itself to the proxied base style. The three draw
 * entry points dispatch by element and share small helpers: one fills a vertical light-to-shadow
 * gradient, one strokes a border on half-pixel edges, and one draws a filled triangle arrow.
 * drawArrowButton combines all three for the spin box and combo box arrows. One instance, created
 * on the first call to instance() and parented to the application object, serves every widget. A
 * busy progress bar keeps itself moving by scheduling its own repaints.
 */
#include "controls/FlatStyle.h"

#include "controls/TEvXPStyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>

namespace vediv::controls {

namespace {

// Looks a colour up by its role name in TEvXPStyle's table; every colour this style paints, except
// plain white and palette brushes, comes through here.
QColor role(const char *name)
{
    return TEvXPStyle::color(QString::fromLatin1(name));
}

// A bar without a range (the work gives no count yet) is busy: a quarter of its width slides
// across it, and the bar is painted again while it stays busy and shown.
void drawBusyChunk(QPainter *painter, const QRect &inner, const QWidget *widget)
{
    // One clock is shared by every busy bar and started on the first busy paint, so all busy bars
    // slide in step rather than each from its own start.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    constexpr int PixelsPerSecond = 240;
    constexpr int FrameMs = 40;
    // Always a whole chunk in sight: the part that leaves on the right comes back on the left.
    const int chunkWidth = std::max(8, inner.width() / 4);
    // The clock's elapsed milliseconds times 240 px/s, over 1000, give the pixels travelled,
    // wrapped to the bar's width. After 1500 ms on a 200-pixel bar: 1500*240/1000 = 360, and 360 %
    // 200 = 160. The width is positive here because the caller returns early on widths of zero or
    // less.
    const int offset = int((clock.elapsed() * PixelsPerSecond / 1000) % inner.width());
    // The chunk is a quarter of the bar's width, at least 8 pixels, and starts at the offset; it
    // may run past the right edge, where the clip set below cuts it.
    const QRect moving(inner.left() + offset, inner.top(), chunkWidth, inner.height());
    // Saving around the clip keeps the narrowed clip from leaking into whatever the caller paints
    // next.
    painter->save();
    painter->setClipRect(inner);
    painter->fillRect(moving, role("clProgressBar"));
    // This copy, one bar width to the left, shows on the left what was clipped on the right. With
    // offset 160 and a 50-pixel chunk on a 200-pixel bar, the chunk covers 160 to 210 and the copy
    // covers -40 to 10, so pixels 0 to 10 are filled.
    painter->fillRect(moving.translated(-inner.width(), 0), role("clProgressBar"));
    painter->restore();
    // Each paint asks only for the next frame, 40 ms later, which gives about 25 frames a second.
    // A hidden bar asks for none, so its animation stops until something paints it again.
    if (widget && widget->isVisible()) {
        // The timer belongs to the bar: nothing is called once it is gone.
        QTimer::singleShot(FrameMs, const_cast<QWidget *>(widget),
                           [bar = const_cast<QWidget *>(widget)] { bar->update(); });
    }
}

// Strokes an outline inside rect. Moving each edge half a pixel inward centres the line on the
// outermost pixels of rect, so it neither blurs across two pixels nor falls outside. Antialiasing
// is on only for rounded corners.
void drawBorder(QPainter *painter, const QRect &rect, const QColor &colour, qreal radius = 0)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, radius > 0);
    painter->setPen(colour);
    painter->setBrush(Qt::NoBrush);
    const QRectF box = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    if (radius > 0)
        painter->drawRoundedRect(box, radius, radius);
    else
        painter->drawRect(box);
    painter->restore();
}

// Fills rect with a vertical gradient from light at the top edge to shadow at the bottom. With no
// pen set, the fill covers rect exactly; callers draw any border on top afterwards.
void fillShaded(QPainter *painter, const QRect &rect, const QColor &light, const QColor &shadow, qreal radius = 0)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, light);
    gradient.setColorAt(1, shadow);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, radius > 0);
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    if (radius > 0)
        painter->drawRoundedRect(QRectF(rect), radius, radius);
    else
        painter->drawRect(rect);
    painter->restore();
}

// Draws a triangle centred in rect whose half-width s is a quarter of the shorter side, at least
// 2. In a 16x12 rect s is 3, so a down arrow is 6 pixels across and 3 high. Any type other than
// up, left or right, Qt::NoArrow included, points down.
void drawArrow(QPainter *painter, const QRect &rect, Qt::ArrowType arrow, const QColor &colour)
{
    const QPointF c = QRectF(rect).center();
    const qreal s = std::max(2.0, std::min(rect.width(), rect.height()) / 4.0);
    QPolygonF triangle;
    switch (arrow) {
    case Qt::UpArrow:
        triangle << QPointF(c.x() - s, c.y() + s / 2) << QPointF(c.x() + s, c.y() + s / 2)
                 << QPointF(c.x(), c.y() - s / 2);
        break;
    case Qt::LeftArrow:
        triangle << QPointF(c.x() + s / 2, c.y() - s) << QPointF(c.x() + s / 2, c.y() + s)
                 << QPointF(c.x() - s / 2, c.y());
        break;
    case Qt::RightArrow:
        triangle << QPointF(c.x() - s / 2, c.y() - s) << QPointF(c.x() - s / 2, c.y() + s)
                 << QPointF(c.x() + s / 2, c.y());
        break;
    default:
        triangle << QPointF(c.x() - s, c.y() - s / 2) << QPointF(c.x() + s, c.y() - s / 2)
                 << QPointF(c.x(), c.y() + s / 2);
        break;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawPolygon(triangle);
    painter->restore();
}

} // namespace

FlatStyle::FlatStyle() = default;

FlatStyle *FlatStyle::instance()
{
    // A function-local static is initialised once, on the first call, so every later call returns
    // the same pointer.
    static FlatStyle *style = [] {
        auto *created = new FlatStyle;
        // The application deletes it at its end, after the widgets that use it.
        created->setParent(qApp);
        return created;
    }();
    return style;
}

// Answers only the grid-line colour, as the RGBA value packed into the int that the hint returns;
// every other hint is the base style's.
int FlatStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                         QStyleHintReturn *returnData) const
{
    if (hint == SH_Table_GridLineColor)
        return int(gridLineColor().rgba());
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

// An enabled button gets a gradient face that is lit at the top at rest and darker at the top when
// pressed, ending in the plain face colour either way; a disabled one gets a flat fill. The border
// and arrow colours follow the same enabled and pressed states.
void FlatStyle::drawArrowButton(QPainter *painter, const QRect &rect, bool enabled, bool pressed,
                                Qt::ArrowType arrow) const
{
    if (enabled)
        fillShaded(painter, rect, pressed ? role("clArrowBtnFaceShadow") : role("clArrowBtnFaceLight"),
                   pressed ? role("clArrowBtnFace") : role("clArrowBtnFace"));
    else
        painter->fillRect(rect, role("clArrowBtnFaceDisable"));
    drawBorder(painter, rect,
               enabled ? (pressed ? role("clArrowBtnBorderShadow") : role("clArrowBtnBorder"))
                       : role("clArrowBtnBorderDisable"));
    drawArrow(painter, rect, arrow, enabled ? role("clArrow") : role("clArrowDisable"));
}

void FlatStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    const bool enabled = option->state & State_Enabled;
    switch (element) {
    // The background uses the palette's base brush, so a palette set on the widget still shows.
    // The border is drawn only when the frame option carries a line width, so frameless line edits
    // stay borderless.
    case PE_PanelLineEdit:
        painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option); frame && frame->lineWidth > 0)
            drawBorder(painter, option->rect, enabled ? role("clEditBorder") : role("clBtnGrayText"));
        return;
    case PE_FrameLineEdit:
        drawBorder(painter, option->rect, enabled ? role("clEditBorder") : role("clBtnGrayText"));
        return;
    case PE_PanelButtonCommand:
    case PE_PanelButtonBevel:
    case PE_PanelButtonTool: {
        // Sunken and checked both count as down, so a toggled button keeps its pressed shading.
        const bool down = option->state & (State_Sunken | State_On);
        if (element == PE_PanelButtonTool && !(option->state & (State_Raised | State_Sunken | State_On)))
            return; // a flat tool button shows its face only when raised
        // A disabled face is a flat fill one pixel inside the outline. An enabled face is a
        // gradient with 3-pixel rounded corners: light to shadow at rest, shadow to silver when
        // down.
        if (!enabled)
            painter->fillRect(option->rect.adjusted(1, 1, -1, -1), role("clBtnFaceLight"));
        else if (down)
            fillShaded(painter, option->rect, role("clBtnFaceShadow"), role("clBtnFaceSilver"), 3);
        else
            fillShaded(painter, option->rect, role("clBtnFaceLight"), role("clBtnFaceShadow"), 3);
        drawBorder(painter, option->rect, enabled ? role("clBtnBorder") : role("clBtnGrayText"), 3);
        return;
    }
    case PE_IndicatorCheckBox: {
        const QRect box = option->rect;
        painter->fillRect(box, enabled ? QColor(Qt::white) : role("clBtnFaceLight"));
        drawBorder(painter, box, enabled ? role("clCheckBorder") : role("clBtnGrayText"));
        // The mark shows for both checked and partly checked boxes; the partial state is told
        // apart only by the greyed colour, the same one a disabled box's mark uses.
        if (option->state & (State_On | State_NoChange)) {
            const QColor mark = (option->state & State_NoChange) || !enabled ? role("clCheckMarkGrayed")
                                                                             : role("clCheckMark");
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            // The pen width scales with the box: a seventh of its width, at least 1.5. A 13-pixel
            // box gets about 1.86 and a 7-pixel box gets 1.5.
            painter->setPen(QPen(mark, std::max(1.5, box.width() / 7.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            const QRectF r = QRectF(box).adjusted(box.width() * 0.25, box.height() * 0.25, -box.width() * 0.25,
                                                  -box.height() * 0.25);
            // The tick sits in the middle half of the box. It runs from the left edge at
            // mid-height down to 40% across the bottom, then up to the top right corner.
            const QPointF points[3] = {QPointF(r.left(), r.center().y()),
                                       QPointF(r.left() + r.width() * 0.4, r.bottom()), QPointF(r.right(), r.top())};
            painter->drawPolyline(points, 3);
            painter->restore();
        }
        return;
    }
    case PE_IndicatorRadioButton: {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        painter->setPen(enabled ? role("clCheckBorder") : role("clBtnGrayText"));
        painter->setBrush(enabled ? QColor(Qt::white) : role("clBtnFaceLight"));
        painter->drawEllipse(box);
        if (option->state & State_On) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(enabled ? role("clCheckMark") : role("clCheckMarkGrayed"));
            // The dot is the ring's box shrunk by 28% on every side, which leaves it 44% of the
            // ring's diameter.
            painter->drawEllipse(
                box.adjusted(box.width() * 0.28, box.height() * 0.28, -box.width() * 0.28, -box.height() * 0.28));
        }
        painter->restore();
        return;
    }
    // Uses the same colour and 3-pixel corners as the titled group box frame drawn in
    // drawComplexControl.
    case PE_FrameGroupBox:
        drawBorder(painter, option->rect, role("clGroupBoxBorder"), 3);
        return;
    case PE_FrameTabWidget:
        painter->fillRect(option->rect, role("clPageControlFace"));
        drawBorder(painter, option->rect, role("clPageControlBorder"));
        return;
    // The status bar is the window background with a single line along its top edge.
    case PE_PanelStatusBar:
        painter->fillRect(option->rect, option->palette.brush(QPalette::Window));
        painter->setPen(role("clStatusBarBorder"));
        painter->drawLine(option->rect.topLeft(), option->rect.topRight());
        return;
    // Each status bar item shows only a vertical divider at its right edge, with no box around it.
    case PE_FrameStatusBarItem:
        painter->setPen(role("clStatusBarBorder"));
        painter->drawLine(option->rect.topRight(), option->rect.bottomRight());
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
}

void FlatStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    switch (element) {
    case CE_ProgressBarGroove:
        painter->fillRect(option->rect, role("clProgressBackground"));
        drawBorder(painter, option->rect, role("clProgressBorder"));
        return;
    case CE_ProgressBarContents:
        if (const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option)) {
            // The contents lie 2 pixels inside the groove on each side, so the groove's border
            // stays visible.
            const QRect inner = option->rect.adjusted(2, 2, -2, -2);
            // The range is computed in 64 bits, so a minimum of INT_MIN with a maximum of INT_MAX
            // does not overflow.
            const qint64 span = qint64(bar->maximum) - bar->minimum;
            if (inner.width() <= 0)
                return;
            // A range of zero or less, such as minimum equal to maximum, means the work gives no
            // count, and the bar is drawn busy.
            if (span <= 0) {
                drawBusyChunk(painter, inner, widget);
                return;
            }
            // The filled share of the width is clamped to 0..1, so progress outside the range
            // neither paints backwards nor past the end. Progress 30 in 0..120 on a 196-pixel
            // inner rect gives 0.25, a 49-pixel chunk.
            const qreal part = qreal(qint64(bar->progress) - bar->minimum) / qreal(span);
            QRect chunk = inner;
            chunk.setWidth(int(inner.width() * std::clamp(part, 0.0, 1.0)));
            painter->fillRect(chunk, role("clProgressBar"));
        }
        return;
    // Header sections are flat: a face fill, a divider on the right and a line along the bottom.
    // Pressed, checked and hovered sections also get a 3-pixel band along the bottom edge.
    case CE_HeaderSection: {
        painter->fillRect(option->rect, role("clGridHeaderFace"));
        painter->setPen(role("clGridHeaderBorder"));
        painter->drawLine(option->rect.topRight(), option->rect.bottomRight());
        painter->drawLine(option->rect.bottomLeft(), option->rect.bottomRight());
        if (option->state & (State_Sunken | State_On | State_MouseOver))
            painter->fillRect(QRect(option->rect.left(), option->rect.bottom() - 2, option->rect.width(), 3),
                              role("clGridHeaderSelected"));
        return;
    }
    case CE_TabBarTabShape:
        if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option)) {
            const bool selected = tab->state & State_Selected;
            QRect r = tab->rect;
            // An unselected tab starts 2 pixels lower and is shaded, so the selected tab, filled
            // with the same face as the tab widget's page, stands taller than the others.
            if (!selected)
                r.adjust(0, 2, 0, 0);
            if (selected)
                painter->fillRect(r, role("clPageControlFace"));
            else
                fillShaded(painter, r, role("clBtnFaceLight"), role("clBtnFaceShadow"));
            drawBorder(painter, r, role("clPageControlTabBorder"));
        }
        return;
    case CE_MenuItem:
    case CE_MenuBarItem: {
        // An option that is not a menu item option reaches the base style as an unchanged copy.
        QStyleOption copy = *option;
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            QStyleOptionMenuItem menuItem = *item;
            // In the copied option the highlight becomes the arrow button's light face and the
            // highlighted text keeps the normal text colour, so selection changes only the
            // background; the selected item then gets a border, separators excepted.
            menuItem.palette.setColor(QPalette::Highlight, role("clArrowBtnFaceLight"));
            menuItem.palette.setColor(QPalette::HighlightedText, item->palette.color(QPalette::Text));
            QProxyStyle::drawControl(element, &menuItem, painter, widget);
            if (menuItem.state & State_Selected && menuItem.menuItemType != QStyleOptionMenuItem::Separator)
                drawBorder(painter, menuItem.rect, role("clArrowBtnBorder"));
            return;
        }
        QProxyStyle::drawControl(element, &copy, painter, widget);
        return;
    }
    case CE_PushButtonLabel:
        if (!(option->state & State_Enabled)) {
            // For a disabled button, only the disabled group of a copied palette is changed, so
            // the base style draws the label in this style's grey while the widget's own palette
            // stays as it is.
            if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
                QStyleOptionButton grey = *button;
                grey.palette.setColor(QPalette::Disabled, QPalette::ButtonText, role("clBtnGrayText"));
                QProxyStyle::drawControl(element, &grey, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
}

void FlatStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                   const QWidget *widget) const
{
    const bool enabled = option->state & State_Enabled;
    switch (control) {
    case CC_ComboBox:
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option)) {
            // An editable combo takes the base brush like a line edit; a non-editable one takes
            // the button brush.
            painter->fillRect(combo->rect, combo->editable ? combo->palette.brush(QPalette::Base)
                                                           : combo->palette.brush(QPalette::Button));
            if (combo->frame)
                drawBorder(painter, combo->rect, enabled ? role("clEditBorder") : role("clBtnGrayText"));
            // The arrow button is the base style's arrow rect less one pixel on each side, so it
            // sits inside the combo's border. It shows pressed only while the arrow is the active
            // sub-control and the combo is sunken.
            const QRect arrow = subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget).adjusted(1, 1, -1, -1);
            drawArrowButton(painter, arrow, enabled,
                            combo->activeSubControls & SC_ComboBoxArrow && combo->state & State_Sunken, Qt::DownArrow);
            return;
        }
        break;
    case CC_SpinBox:
        if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option)) {
            painter->fillRect(spin->rect, spin->palette.brush(QPalette::Base));
            if (spin->frame)
                drawBorder(painter, spin->rect, enabled ? role("clEditBorder") : role("clBtnGrayText"));
            // Each arrow is greyed when its step is not allowed, for example at the end of the
            // range, even while the box itself is enabled.
            if (spin->buttonSymbols != QAbstractSpinBox::NoButtons) {
                const QRect up = subControlRect(CC_SpinBox, spin, SC_SpinBoxUp, widget);
                const QRect down = subControlRect(CC_SpinBox, spin, SC_SpinBoxDown, widget);
                const bool sunken = spin->state & State_Sunken;
                drawArrowButton(painter, up, enabled && (spin->stepEnabled & QAbstractSpinBox::StepUpEnabled),
                                sunken && spin->activeSubControls & SC_SpinBoxUp, Qt::UpArrow);
                drawArrowButton(painter, down, enabled && (spin->stepEnabled & QAbstractSpinBox::StepDownEnabled),
                                sunken && spin->activeSubControls & SC_SpinBoxDown, Qt::DownArrow);
            }
            return;
        }
        break;
    case CC_GroupBox:
        // Only group boxes without a check box are drawn here; a checkable one, or an option of
        // another type, falls through to the base style at the end.
        if (const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
            box && !(box->subControls & SC_GroupBoxCheckBox)) {
            // The frame with a gap where its title stands, the title in its own colour.
            const QRect frame = subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget);
            const QRect label = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
            QRect border = frame;
            // With a title, the frame's top edge moves down to the middle of the label, so the
            // line runs through the title's height; it never moves above the frame's own top.
            if (!box->text.isEmpty())
                border.setTop(std::max(frame.top(), label.center().y()));
            painter->save();
            if (!box->text.isEmpty())
                painter->setClipRegion(QRegion(box->rect).subtracted(QRegion(label.adjusted(-2, 0, 2, 0))));
            if (box->features & QStyleOptionFrame::Flat) {
                painter->setPen(role("clGroupBoxBorder"));
                painter->drawLine(border.topLeft(), border.topRight());
            } else {
                drawBorder(painter, border, role("clGroupBoxBorder"), 3);
            }
            // The clip is dropped before the title is written; otherwise the gap left for the
            // label would hide the title too.
            painter->restore();
            if (!box->text.isEmpty()) {
                painter->save();
                painter->setPen(enabled ? role("clGroupBoxTitle") : role("clBtnGrayText"));
                // The title is centred vertically in its rect with the box's horizontal alignment,
                // and an ampersand shortcut shows as an underline.
                painter->drawText(label, int(box->textAlignment | Qt::AlignVCenter) | Qt::TextShowMnemonic, box->text);
                painter->restore();
            }
            return;
        }
        break;
    default:
        break;
    }
    // Reached by every case that did not draw and return: controls not handled here, and options
    // of an unexpected type.
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

} // namespace vediv::controls
