#pragma once

#include <QLabel>

namespace vediv::shell {

// A label that acts as a web link: blue, hand cursor, underlined while the mouse is over it.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit LinkLabel(const QString &text, QWidget *parent = nullptr);

    void setUnderlined(bool underlined);
    bool isUnderlined() const;

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace vediv::shell
