#pragma once

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QObject>
#include <QStringList>

#include <functional>

class QWidget;

namespace vediv::controls {

// Paints the input control that has the keyboard focus in a highlight colour and font, and gives
// it back its own when the focus moves on. One control is highlighted at a time, process-wide.
class TEvFocusColor : public QObject
{
    Q_OBJECT

public:
    enum TFocusControl {
        fcEdit = 0x01,
        fcMemo = 0x02,
        fcComboBox = 0x04,
        fcListBox = 0x08,
        fcRichEdit = 0x10,
        fcTreeView = 0x20,
        fcListView = 0x40,
    };
    Q_DECLARE_FLAGS(TFocusControls, TFocusControl)

    // (sender, control, allow): clearing allow keeps the control from being highlighted.
    using ChangeControlEvent = std::function<void(TEvFocusColor &, QWidget &, bool &)>;

    // owner: the window the component is placed on; its font is the default highlight font.
    explicit TEvFocusColor(QWidget *owner);
    ~TEvFocusColor() override;

    bool ChangeColor() const { return m_changeColor; }
    void setChangeColor(bool change);
    bool ChangeFont() const { return m_changeFont; }
    void setChangeFont(bool change);
    const QColor &Color() const { return m_color; }
    void setColor(const QColor &color);
    const QFont &Font() const { return m_font; }
    // The font and its colour (a font of the suite carries one).
    const QColor &FontColor() const { return m_fontColor; }
    void setFont(const QFont &font, const QColor &color);
    TFocusControls Controls() const { return m_controls; }
    void setControls(TFocusControls controls) { m_controls = controls; }
    int SkipTag() const { return m_skipTag; }
    void setSkipTag(int tag) { m_skipTag = tag; }
    const QStringList &SpecialControls() const { return m_specialControls; }
    void setSpecialControls(const QStringList &classNames);
    void setOnChangeControl(ChangeControlEvent handler) { m_onChangeControl = std::move(handler); }

    // The control highlighted now, if any.
    static QWidget *highlighted();
    // Which of the kinds a control counts as (0 for none).
    static TFocusControl kindOf(const QWidget &control);

private:
    void focusChanged(QWidget *now);
    bool qualifies(const QWidget &control) const;
    void rerun();

    bool m_changeColor = true;
    bool m_changeFont = true;
    QColor m_color;
    QFont m_font;
    QColor m_fontColor;
    TFocusControls m_controls = TFocusControls(fcEdit | fcMemo | fcComboBox | fcListBox | fcRichEdit);
    int m_skipTag = 0;
    QStringList m_specialControls;
    ChangeControlEvent m_onChangeControl;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TEvFocusColor::TFocusControls)

} // namespace vediv::controls
