#pragma once

#include <QRectF>

class QPainter;

namespace vediv::report {

// The flag of the State of São Paulo as the report's header shows it, drawn as vector shapes so that
// it stays sharp at any zoom and in the PDF: thirteen black and white stripes, the red canton with
// the white disc, a simplified map of Brazil and the four gold stars.
class BandeiraSaoPaulo
{
public:
    static void desenhar(QPainter &painter, const QRectF &area);
};

} // namespace vediv::report
