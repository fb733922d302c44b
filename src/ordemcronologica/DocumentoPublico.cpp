/*
 * Turns a creditor's document into its public form, choosing the layout from how many digits
 * text::SomenteDigitos leaves in it.
 */
#include "ordemcronologica/DocumentoPublico.h"

#include "core/Text.h"

namespace vediv::ordemcronologica {

QString MascararDocumento(const QString &insmf)
{
    const QString d = text::SomenteDigitos(insmf);
    // For example, 12345678901 gives ***.456.789-**. Any length other than 11 or 14 returns an
    // empty string.
    if (d.size() == 11)
        return QStringLiteral("***.") + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QStringLiteral("-**");
    if (d.size() == 14)
        return d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/')
               + d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2);
    return QString();
}

} // namespace vediv::ordemcronologica
