#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace vediv::controls {

// The numeric field's button: flat, with two one-pixel 3D rings while it is up, and a glyph that
// may hold up to four images side by side (up, disabled, pressed, down).
class TEvBtnNumEdit : public QAbstractButton
{
    Q_OBJECT

public:
    explicit TEvBtnNumEdit(QWidget *parent = nullptr);

    // Assigning a null pixmap brings back the resource bitmap "NUMED_CALC".
    void setGlyph(const QPixmap &glyph);
    const QPixmap &glyph() const { return m_glyph; }
    // How many images the glyph holds: its width over its height when that is a whole number
    // from 1 to 4, otherwise 1.
    int glyphImageCount() const;
    // The image drawn for the button's state: 0 up, 1 disabled, 2 pressed, 3 down (when the
    // glyph holds it; otherwise the first).
    QPixmap glyphImage(int index) const;

    static QPixmap defaultGlyph();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_glyph;
};

} // namespace vediv::controls
