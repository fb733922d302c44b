#include "sisadi/NomeProprio.h"

#include "core/Text.h"

#include <QStringList>

namespace vediv::sisadi {

QString NomeProprio(QStringView texto)
{
    QStringList palavras;
    QString atual;
    const auto encerrar = [&] {
        const QString palavra = text::trim(atual);
        if (!palavra.isEmpty())
            palavras.append(text::upperAscii(palavra.left(1)) + text::lowerAscii(QStringView(palavra).mid(1)));
        atual.clear();
    };
    for (const QChar c : texto) {
        if (c == QLatin1Char(' ')) {
            encerrar();
        } else if (c == QLatin1Char('.')) {
            atual.append(c);
            encerrar();
        } else {
            atual.append(c);
        }
    }
    encerrar();
    return palavras.join(QLatin1Char(' '));
}

} // namespace vediv::sisadi
