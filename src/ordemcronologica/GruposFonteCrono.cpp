/*
 * Builds two lookups from the configuration rows: each trimmed source to one group, then each
 * group to a display name that lists its sources. Grupo and Fila answer from these by the trimmed
 * source, and Fila falls back to the source itself when no row groups it.
 */
#include "ordemcronologica/GruposFonteCrono.h"

#include "core/Text.h"

#include <QStringList>

namespace vediv::ordemcronologica {

TGruposFonteCrono::TGruposFonteCrono(const std::vector<TConfigFonteCronoItem> &AConfiguracao)
{
    for (const TConfigFonteCronoItem &linha : AConfiguracao) {
        // Both sides are trimmed so padded table cells match, and a row blank in either column
        // adds nothing.
        const QString fonte = text::trim(linha.Fonte);
        const QString grupo = text::trim(linha.Grupo);
        if (fonte.isEmpty() || grupo.isEmpty())
            continue;
        // The table's rows come in no set order: of two groups for one source, the same one always.
        const auto atual = m_grupoDaFonte.constFind(fonte);
        // Example: rows (1500, "B") then (1500, "A") keep "A"; QString compares code units, so
        // "10" sorts before "9".
        if (atual == m_grupoDaFonte.cend() || grupo < *atual)
            m_grupoDaFonte.insert(fonte, grupo);
    }
    // This is built only after every row is settled, so each source lands under exactly one group.
    QHash<QString, QStringList> fontesDoGrupo;
    for (auto it = m_grupoDaFonte.cbegin(); it != m_grupoDaFonte.cend(); ++it)
        fontesDoGrupo[it.value()].append(it.key());
    for (auto it = fontesDoGrupo.begin(); it != fontesDoGrupo.end(); ++it) {
        QStringList fontes = it.value();
        // QHash iteration order is arbitrary; sorting keeps the name stable, e.g. sources 1501 and
        // 1500 of group "1" give "Grupo 1 (1500, 1501)".
        fontes.sort();
        m_nomeDoGrupo.insert(it.key(),
                             QStringLiteral("Grupo %1 (%2)").arg(it.key(), fontes.join(QStringLiteral(", "))));
    }
}

QString TGruposFonteCrono::Grupo(const QString &AFonte) const
{
    return m_grupoDaFonte.value(text::trim(AFonte));
}

QString TGruposFonteCrono::Fila(const QString &AFonte) const
{
    const QString grupo = Grupo(AFonte);
    // A non-empty group always has a name here, because every group value in m_grupoDaFonte was
    // named above. An ungrouped source comes back untrimmed, as passed.
    return grupo.isEmpty() ? AFonte : m_nomeDoGrupo.value(grupo);
}

} // namespace vediv::ordemcronologica
