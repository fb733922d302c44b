#pragma once

#include <QWidget>

namespace vediv::shell {

// The banner on the left of the window's top band: the suite's name and this module's, drawn on
// the band's own colour.
class BannerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BannerWidget(QWidget *parent = nullptr);

    QSize sizeHint() const override;

private:
    static QString subtitleText();

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vediv::shell
