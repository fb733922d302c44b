/*
 * Draws the flag inside a given rectangle with filled vector shapes, each sized as a fraction of
 * that rectangle. The stripe height is a thirteenth of the area's height. The canton comes from
 * the stripes and the width, and the disc, the map and the stars all scale from the canton. The
 * painter's state is saved on entry and restored at the end, so the caller keeps its pen, brush
 * and render hints.
 */
#include "report/BandeiraSaoPaulo.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace vediv::report {

namespace {

const QColor preto(0x1a, 0x1a, 0x1a);
const QColor branco(Qt::white);
const QColor vermelho(0xd5, 0x2b, 0x1e);
const QColor azul(0x1f, 0x3f, 0x8f);
const QColor dourado(0xf2, 0xc1, 0x2e);

// Ten vertices alternate between the full radius and 40 % of it, starting straight up at −π/2 and
// turning π/5 (36°) each step, which gives a five-pointed star.
QPolygonF estrela(QPointF centro, double raio)
{
    QPolygonF pontas;
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? raio : raio * 0.4;
        const double angulo = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        pontas << QPointF(centro.x() + r * std::cos(angulo), centro.y() + r * std::sin(angulo));
    }
    return pontas;
}

// Brazil's outline reduced to a few points, in a unit square.
QPolygonF mapaDoBrasil()
{
    // x runs left to right and y top to bottom, both from 0 to 1; desenhar scales them into a
    // square over the disc.
    static const double pontos[][2] = {
        {0.30, 0.20}, {0.46, 0.12}, {0.60, 0.19}, {0.74, 0.27}, {0.92, 0.38}, {0.86, 0.52}, {0.74, 0.62},
        {0.66, 0.76}, {0.52, 0.92}, {0.46, 0.80}, {0.40, 0.63}, {0.24, 0.56}, {0.10, 0.46}, {0.14, 0.32},
    };
    QPolygonF contorno;
    for (const auto &p : pontos)
        contorno << QPointF(p[0], p[1]);
    return contorno;
}

} // namespace

void BandeiraSaoPaulo::desenhar(QPainter &painter, const QRectF &area)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Shapes are filled without outlines, so the stripes meet with no lines between them.
    painter.setPen(Qt::NoPen);

    // Even indices are black, so the first and last stripes are black. Example: an area 14.5 mm
    // tall gives stripes of about 1.115 mm.
    const double faixa = area.height() / 13;
    for (int i = 0; i < 13; ++i) {
        painter.setBrush(i % 2 == 0 ? preto : branco);
        painter.drawRect(QRectF(area.left(), area.top() + i * faixa, area.width(), faixa));
    }

    // The canton covers the first seven stripes and about a third of the width.
    const QRectF cantao(area.left(), area.top(), area.width() * 0.36, faixa * 7);
    painter.setBrush(vermelho);
    painter.drawRect(cantao);

    // The disc radius is a third of the canton's shorter side. Example: a 24.2 × 14.5 mm area
    // gives a canton of 8.71 × 7.81 mm and a radius of about 2.58 mm.
    const double raio = std::min(cantao.width(), cantao.height()) * 0.33;
    const QPointF centro = cantao.center();
    painter.setBrush(branco);
    painter.drawEllipse(centro, raio, raio);

    QPolygonF mapa = mapaDoBrasil();
    // The map's square is 1.6 radii wide and centred on the disc, so the map stays inside the
    // disc.
    const QRectF quadrado(centro.x() - raio * 0.8, centro.y() - raio * 0.8, raio * 1.6, raio * 1.6);
    for (QPointF &p : mapa)
        p = QPointF(quadrado.left() + p.x() * quadrado.width(), quadrado.top() + p.y() * quadrado.height());
    painter.setBrush(azul);
    painter.drawPolygon(mapa);

    painter.setBrush(dourado);
    const double raioEstrela = raio * 0.28;
    // The stars sit inset 14 % of the canton's width and 15 % of its height from its corners, with
    // a radius of 28 % of the disc's.
    const double dx = cantao.width() * 0.14;
    const double dy = cantao.height() * 0.15;
    for (const QPointF &canto :
         {QPointF(cantao.left() + dx, cantao.top() + dy), QPointF(cantao.right() - dx, cantao.top() + dy),
          QPointF(cantao.left() + dx, cantao.bottom() - dy), QPointF(cantao.right() - dx, cantao.bottom() - dy)})
        painter.drawPolygon(estrela(canto, raioEstrela));

    painter.restore();
}

} // namespace vediv::report
