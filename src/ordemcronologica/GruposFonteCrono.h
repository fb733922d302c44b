#pragma once

#include "ordemcronologica/ConfigFonteCronoItem.h"

#include <QHash>
#include <QString>

#include <vector>

namespace vediv::ordemcronologica {

// Which payment queue a source of funds belongs to, from the entity's chronological-order
// configuration (CONFIG_FONTE_CRONO): the sources that a row puts in one group form one queue, named
// by the group; a source that no row names (or whose row has a blank group) is a queue of its own, as
// is every source when the table is empty. A row's FONTE is compared, blanks trimmed, with the source
// as the listing shows it: FONTE_STN, or FONGRUPO.FONCODIGO.FONINDUSO when the budget line has none.
// When rows put one source in two groups, the group first in text order takes it.
class TGruposFonteCrono
{
public:
    TGruposFonteCrono() = default;
    explicit TGruposFonteCrono(const std::vector<TConfigFonteCronoItem> &AConfiguracao);

    // The group of the source (trimmed GRUPO), or empty when the source is a queue of its own.
    QString Grupo(const QString &AFonte) const;
    // The queue's name: the source itself, or "Grupo 1 (1500, 1501)" with the group's configured
    // sources in text order.
    QString Fila(const QString &AFonte) const;

private:
    QHash<QString, QString> m_grupoDaFonte;
    QHash<QString, QString> m_nomeDoGrupo;
};

} // namespace vediv::ordemcronologica
