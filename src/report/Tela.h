#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;
class QPaintDevice;

namespace vediv::report {

// The reports' fonts: the printer fonts the court's layouts were drawn for, and Arial.
enum class Fonte {
    Cpi20,    // "Roman 20cpi"
    Rascunho, // "Draft 10cpi"
    Arial,
};

// Paints in millimetres on a device that counts in its own dots: the reports' shared painting
// engine (print preview, printer and PDF alike). Texts are laid out in boxes as tall as the
// printable area, so a wrapped text never clips.
class Tela
{
public:
    Tela(QPainter &painter, QPaintDevice &device, double alturaArea);

    double px(double mm) const { return mm * m_pontosPorMm; }
    double mm(double px) const { return px / m_pontosPorMm; }
    QRectF rect(double x, double y, double w, double h) const { return QRectF(px(x), px(y), px(w), px(h)); }

    QFont fonte(Fonte tipo, double pontos, bool negrito = false) const;

    void texto(const QFont &f, double x, double y, double w, const QString &t,
               Qt::Alignment alinhamento = Qt::AlignLeft, bool quebra = false);
    // The height a text takes in a column, in millimetres.
    double altura(const QFont &f, double w, const QString &t, bool quebra) const;
    // The text shortened with "…" to fit the width.
    QString encurtado(const QFont &f, double w, const QString &t) const;

    void linha(double x1, double y1, double x2, double y2);
    void caixa(double x, double y, double w, double h);

    QPainter &painter() { return m_painter; }

private:
    QPainter &m_painter;
    QPaintDevice &m_device;
    double m_pontosPorMm;
    double m_alturaArea;
};

} // namespace vediv::report
