#pragma once

#include "ordemcronologica/ClassificacaoContrato.h"
#include "ordemcronologica/OrdemCronologicaMes.h"

#include <QString>

#include <vector>

namespace vediv::firebird {
class Database;
}

namespace vediv::ordemcronologica {

// The month's chronological order of payments as art. 141, §3 of Lei 14.133/2021 has it published:
// the listing query of the rules service (MontarConsulta) for the month by the entity's criterion, paid
// and pending alike, split into queues (entity, source of funds or the group of sources that the
// entity's CONFIG_FONTE_CRONO makes one queue, kind of contract), each item with its break of the
// order. A break counts only against the items of the same queue already
// liquidated on the payment day (see QuebrasEmConjunto); one query reads those for the whole month.
// Reads only; the connection is borrowed.
class TOrdemCronologicaMesService
{
public:
    TOrdemCronologicaMesService(firebird::Database &AConexao, TClassificacaoContrato AClassificacao);

    // The month AMes (1 to 12) of AAno restricted by AFiltroEmpresa (the suite's SQL condition on
    // DESDIS.EMPRESA). Entidade is left empty for the caller; each queue carries its entity's name.
    TOrdemCronologicaMes Listar(int AAno, int AMes, const QString &AFiltroEmpresa);

    // The months APrimeiroMes to AUltimoMes (1 to 12) of AAno from one reading: the listing query
    // bound over the whole range, each row in the month of the column the criterion binds (due date
    // for "V", liquidation date for "I"), and one candidates query for the range's payments. Each
    // month is what Listar gives for it: a payment's break depends only on the candidates of its
    // queue that the month's own candidates query also reads, and those are the same rows. Listar
    // is the case of one month.
    std::vector<TOrdemCronologicaMes> ListarMeses(int AAno, int APrimeiroMes, int AUltimoMes,
                                                  const QString &AFiltroEmpresa);
    // The twelve months of AAno (ListarMeses from 1 to 12).
    std::vector<TOrdemCronologicaMes> ListarAno(int AAno, const QString &AFiltroEmpresa);

    // The rules service's listing (MontarConsulta) for the criterion, paid and pending alike, with
    // the month bound as :INICIO and :FIM (due date for "V", liquidation date for "I"), the limit of
    // "Maior Limite" as :LIMITE, and the columns the queues and the open data need (PK_DESSUB, NUMLIQ, CATEC_FILA, DATA_EMPENHO).
    static QString SQLListagem(const QString &ACriterio, const QString &AFiltroEmpresa);
    // The liquidated sub-commitments that can break a payment of the month (the justified ones are
    // left out apart, from DESSUB_JUST_EMP): those
    // before the month's last item in the order and unpaid after its first payment day, or after
    // its first item and paid before its last payment day (:KMIN, :KMAX, :DMIN, :DMAX, :LIQMAX).
    static QString SQLCandidatos(const QString &ACriterio, const QString &AFiltroEmpresa);

    // The limit above which an item is "Maior Limite": the entity's LIMITE_CRONO when it is an
    // amount above zero, otherwise the SisOCP page's default threshold, 80 000,00.
    static Money LimiteCrono(const QString &ALimiteCrono);

    // FONTE_STN when the line has one, otherwise FONGRUPO.FONCODIGO.FONINDUSO.
    static QString Fonte(const QString &AFonteStn, const QString &AFonGrupo, const QString &AFonCodigo,
                         const QString &AFonIndUso);

private:
    // Each queue's entity by its name in TABEMPRESA.
    void NomearEmpresas(std::vector<TOrdemCronologicaMes> &AMeses);

    firebird::Database &FConexao;
    TClassificacaoContrato FClassificacao;
};

} // namespace vediv::ordemcronologica
