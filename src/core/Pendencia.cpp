/*
 * Turns a list of pre-flight problems into the clerk's texts: a severity label, a blocking
 * verdict, a count summary and one line per problem. It also finds the characters that code page
 * 1252 cannot hold, so a field's reason can name them.
 */
#include "core/Pendencia.h"

#include "core/Cp1252.h"

#include <algorithm>

namespace vediv {

QString TextoGravidade(Gravidade gravidade)
{
    switch (gravidade) {
    case Gravidade::ForaDoArquivo:
        return QStringLiteral("Fora do arquivo");
    case Gravidade::Rejeitado:
        return QStringLiteral("Rejeitado pelo TCE");
    case Gravidade::Aviso:
        break;
    }
    // Aviso and any value outside the listed cases both end up with this label.
    return QStringLiteral("Aviso");
}

bool HaBloqueio(const Pendencias &pendencias)
{
    return std::any_of(pendencias.begin(), pendencias.end(),
                       [](const Pendencia &p) { return p.gravidade != Gravidade::Aviso; });
}

QString ResumoPendencias(const Pendencias &pendencias)
{
    if (pendencias.empty())
        return QStringLiteral("Nenhuma pendência: todos os pagamentos entram no arquivo.");
    int fora = 0;
    int rejeitados = 0;
    for (const Pendencia &p : pendencias) {
        // A bool adds as 0 or 1, so each problem counts in at most one of the two tallies, and the
        // warnings are whatever is left.
        fora += p.gravidade == Gravidade::ForaDoArquivo;
        rejeitados += p.gravidade == Gravidade::Rejeitado;
    }
    return QStringLiteral("%1 pendência(s): %2 fora do arquivo, %3 que o TCE rejeita, %4 aviso(s).")
        .arg(pendencias.size())
        .arg(fora)
        .arg(rejeitados)
        .arg(int(pendencias.size()) - fora - rejeitados);
}

QStringList DescreverPendencias(const Pendencias &pendencias)
{
    QStringList lines;
    lines.reserve(qsizetype(pendencias.size()));
    for (const Pendencia &p : pendencias)
        lines += QStringLiteral("Empenho %1 - Fornecedor %2 - R$ %3: %4")
                     .arg(p.empenho, p.fornecedor, p.valor.toGrouped2(QLatin1Char(','), QLatin1Char('.')), p.motivo);
    return lines;
}

QString CaracteresForaDoCp1252(QStringView texto)
{
    QString out;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // A high surrogate followed by another unit is taken together with that unit as one
        // character, so a character outside the basic plane is tested and reported whole; a lone
        // high surrogate at the end stays a single unit.
        const qsizetype length = texto[i].isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const QStringView character = texto.mid(i, length);
        if (!cp1252::canEncode(character) && !out.contains(character))
            out += character;
        i += length - 1;
    }
    return out;
}

QString MotivoCaractere(QStringView campo, const QString &caracteres)
{
    return QStringLiteral("Campo %1 com caractere que o arquivo não comporta (%2): sai trocado por outro.")
        .arg(campo, caracteres);
}

} // namespace vediv
