#include "shell/BannerWidget.h"

#include "shell/ShellPictures.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace vediv::shell {

BannerWidget::BannerWidget(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

QSize BannerWidget::sizeHint() const
{
    QFont subtitle = font();
    subtitle.setPixelSize(12);
    const int textWidth = QFontMetrics(subtitle).horizontalAdvance(subtitleText());
    return QSize(18 + 46 + 14 + textWidth + 24, 71);
}

QString BannerWidget::subtitleText()
{
    return QStringLiteral("Módulo TCE-SP  —  Tribunal de Contas do Estado de São Paulo");
}

void BannerWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QRectF badge(18, (height() - 46) / 2.0, 46, 46);
    ShellPictures::paintBadge(p, badge);

    const qreal textLeft = badge.right() + 14;
    QFont title = font();
    title.setBold(true);
    title.setPixelSize(22);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(textLeft, 10, width() - textLeft, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("QALO 8  ·  VEDIV"));

    QFont subtitle = font();
    subtitle.setPixelSize(12);
    p.setFont(subtitle);
    p.setPen(QColor(0xd7, 0xef, 0xee));
    p.drawText(QRectF(textLeft, 38, width() - textLeft, 20), Qt::AlignLeft | Qt::AlignVCenter, subtitleText());
}

} // namespace vediv::shell
