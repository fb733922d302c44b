#pragma once

#include "core/DateTime.h"
#include "ordemcronologica/ClassificacaoContrato.h"
#include "ordemcronologica/GruposFonteCrono.h"
#include "ordemcronologica/OrdemCronologicaMes.h"
#include "ordemcronologica/QuebrasEmConjunto.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>
#include <tuple>

namespace vediv::firebird {
class Database;
class Query;
} // namespace vediv::firebird

namespace vediv::ordemcronologica {

// A payment queue: entity, source (or the group of sources that CONFIG_FONTE_CRONO makes one
// queue) and kind of contract.
using TChaveFila = std::tuple<int, QString, int>;

// How the month's listing and the day's queues read their rows, in one place: which queue a row
// belongs to, an item of the listing query, a candidate of a break, the order key of each and the
// justified sub-commitments. Rows come from queries that carry the queue columns (EMPRESA,
// FONTE_STN, FONGRUPO, FONCODIGO, FONINDUSO, CATEC_FILA).
class TLinhasDaFila
{
public:
    TLinhasDaFila(const TGruposFonteCrono &AGrupos, const TClassificacaoContrato &AClassificacao, bool APorLiquidacao);

    // The columns the listing query adds for the queues (TOrdemCronoConsulta::ColunasExtras).
    static QString ColunasExtras();

    // "SELECT ... FROM ... " of the candidates of a break: the sub-commitment, its liquidation and
    // the queue columns, without a WHERE.
    static QString SelectCandidatos();

    TChaveFila Fila(const firebird::Query &ALinha) const;
    // The group of the row's source; empty for a queue of one source.
    QString Grupo(const firebird::Query &ALinha) const;

    // An item of the listing query (MontarConsulta with ColunasExtras), without its place or break.
    static TOrdemCronoItemPublicado Item(const firebird::Query &ALinha);
    // The economic element of a category as the queues read it: its first four levels
    // ("3.3.90.39.01" -> "3.3.90.39"); a shorter code as it is.
    static QString ElementoDespesa(const QString &ACatec);
    // A row of a candidates query (PK_DESSUB, NEMPG, NUMLIQ, NUMSUB, VENCI, DTPAG, FK_VIEWLIQ, DTLIQ).
    TQuebraCandidato Candidato(const firebird::Query &ALinha) const;

    // The order key of an item as a payment: its liquidation, or its due day (as the per-item break
    // query binds it); none without a due date.
    std::optional<std::int64_t> ChaveDoPagamento(const TOrdemCronoItemPublicado &AItem) const;
    // Its order key as an earlier item that a payment may pass, as Candidato reads it: its
    // liquidation, or its due date with the time.
    std::optional<std::int64_t> ChaveComoCandidato(const TOrdemCronoItemPublicado &AItem) const;

    bool PorLiquidacao() const { return m_porLiquidacao; }

    // The sub-commitments with a justification, which never break the order. Read apart: the link
    // table has no index on FK_DESSUB, and a NOT EXISTS per row scanned it once per row.
    static QSet<std::int64_t> Justificados(firebird::Database &AConexao);
    // Each entity's name by its code (TABEMPRESA).
    static QHash<int, QString> NomesDasEmpresas(firebird::Database &AConexao);

private:
    QString Fonte(const firebird::Query &ALinha) const;

    const TGruposFonteCrono &m_grupos;
    const TClassificacaoContrato &m_classificacao;
    bool m_porLiquidacao;
};

} // namespace vediv::ordemcronologica
