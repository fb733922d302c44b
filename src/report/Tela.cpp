#include "report/Tela.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vediv::report {

Tela::Tela(QPainter &painter, QPaintDevice &device, double alturaArea)
    : m_painter(painter), m_device(device), m_pontosPorMm(device.logicalDpiX() / 25.4), m_alturaArea(alturaArea)
{
}

QFont Tela::fonte(Fonte tipo, double pontos, bool negrito) const
{
    QFont f;
    if (tipo == Fonte::Arial) {
        f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        f.setStyleHint(QFont::SansSerif);
    } else {
        f.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")});
        f.setStyleHint(QFont::Monospace);
        f.setFixedPitch(true);
    }
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    if (tipo == Fonte::Cpi20) {
        // Twenty characters to the inch, as the printer font the columns were laid out for.
        const double natural = mm(QFontMetricsF(f, &m_device).horizontalAdvance(QLatin1Char('0')));
        if (natural > 0)
            f.setStretch(std::clamp(int(std::lround(100 * (25.4 / 20) / natural)), 1, 4000));
    }
    return f;
}

void Tela::texto(const QFont &f, double x, double y, double w, const QString &t, Qt::Alignment alinhamento, bool quebra)
{
    m_painter.setFont(f);
    const int flags = int(alinhamento | Qt::AlignTop) | Qt::TextDontClip | (quebra ? Qt::TextWordWrap : 0);
    m_painter.drawText(rect(x, y, w, m_alturaArea), flags, t);
}

double Tela::altura(const QFont &f, double w, const QString &t, bool quebra) const
{
    const int flags = int(Qt::AlignLeft | Qt::AlignTop) | (quebra ? Qt::TextWordWrap : 0);
    return mm(QFontMetricsF(f, &m_device).boundingRect(rect(0, 0, w, m_alturaArea), flags, t).height());
}

QString Tela::encurtado(const QFont &f, double w, const QString &t) const
{
    return QFontMetricsF(f, &m_device).elidedText(t, Qt::ElideRight, px(w));
}

void Tela::linha(double x1, double y1, double x2, double y2)
{
    m_painter.drawLine(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2)));
}

void Tela::caixa(double x, double y, double w, double h)
{
    m_painter.drawRect(rect(x, y, w, h));
}

} // namespace vediv::report
