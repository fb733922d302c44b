#pragma once

#include <QProxyStyle>

namespace vediv::controls {

// The flat look of TEvXPStyle: the standard controls drawn with its named colour roles (borders,
// faces with light and shadow shading, check marks, arrows, tabs, grid headers), everything else
// left to the application's own style. One instance serves every styled widget.
class FlatStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // The shared instance, kept for the life of the application.
    static FlatStyle *instance();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

    // The colour the grids draw their lines in; no role reaches it.
    static QColor gridLineColor() { return QColor(0x64, 0xA1, 0xC9); }

private:
    FlatStyle();
    void drawArrowButton(QPainter *painter, const QRect &rect, bool enabled, bool pressed, Qt::ArrowType arrow) const;
};

} // namespace vediv::controls
