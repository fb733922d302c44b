#pragma once

#include "core/Date.h"
#include "core/DateTime.h"
#include "core/Money.h"
#include "ordemcronologica/QuebraResultado.h"
#include "ordemcronologica/TipoContrato.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vediv::ordemcronologica {

// One payment of the month's published chronological order, as the report and the open data show
// it.
struct TOrdemCronoItemPublicado
{
    int Posicao = 0;            // in its queue: 1, 2, ...
    std::int64_t PkDessub = 0;  // the sub-commitment's key
    std::int64_t PkViewLiq = 0; // the liquidation's key
    int Empresa = 0;            // DESDIS.EMPRESA
    int Nempg = 0;              // commitment
    QString NumLiq;             // liquidation
    int NumSub = 0;             // sub-commitment
    QString Credor;             // the creditor's name as registered
    QString Documento;          // CPF masked, CNPJ in full (MascararDocumento)
    DateTime DtLiq;             // liquidation
    DateTime Venci;             // due
    DateTime DtPag;             // payment; not set while pending
    Money Valor;                // DESSUB.VADEM
    Money ValorPago;            // DESSUB.VAPAG
    bool Pago = false;          // "Pago" / "Pendente"
    bool Resto = false;         // a commitment of an earlier year (TPEM_RESTO "S")
    QString TipoLista;          // "Maior Limite" / "Menor Limite"
    TQuebraResultado Quebra;    // none for a pending item
    bool PassouAFrente = false; // went ahead of an earlier item still unpaid on its day
    Date DataJustificativa;     // not set without a justification
    QString Justificativa;
    bool Justificado = false;
    DateTime DataEmpenho;    // the commitment's date (DESPES.DATAE)
    QString ElementoDespesa; // its economic element, as "3.3.90.39" (CATEC, or CATEC_ANT without it)

    QString Situacao() const { return Pago ? QStringLiteral("Pago") : QStringLiteral("Pendente"); }
    // "", "Quebra por antecipação" or "Quebra por atraso".
    QString TextoQuebra() const;
    // The payment that alters the order needs the prior justification (art. 141, §1): a break by
    // antecipação, or a line shown as passed by a later item that itself went ahead of an earlier one.
    // An item only passed by another needs none; the break is the other payment's.
    bool RequerJustificativa() const;
};

// One queue: a source of funds (or a group of sources, TGruposFonteCrono) and a kind of contract of
// one entity, in the criterion's order.
struct TOrdemCronoFila
{
    int Empresa = 0;
    QString NomeEmpresa; // TABEMPRESA.NOME; empty when the table has no name for the code
    QString Fonte;       // FONTE_STN, or FONGRUPO.FONCODIGO.FONINDUSO when the line has none; a group's name
    QString Grupo;       // CONFIG_FONTE_CRONO's group; empty for a queue of one source
    TTipoContrato Tipo = TTipoContrato::Servicos;
    std::vector<TOrdemCronoItemPublicado> Itens;

    struct Resumo
    {
        int Itens = 0;
        int Pagos = 0;
        int Pendentes = 0;
        int Quebras = 0;                 // lines with a break of either kind
        int QuebrasSemJustificativa = 0; // of those, the ones that need a justification and lack it
    };
    Resumo Totais() const;
    // "Fonte 1500 — Prestação de serviços", "Grupo 1 (1500, 1501) — Prestação de serviços"
    QString Titulo() const;
    static QString TituloDe(const QString &AFonte, const QString &AGrupo, TTipoContrato ATipo);
};

// The month's listing: every queue with its items.
struct TOrdemCronologicaMes
{
    QString Entidade; // CLNT1
    int Ano = 0;
    int Mes = 0;
    QString Criterio; // "V" (due date) or "I" (liquidation)
    Money Limite;     // the commitment's amount above which an item is "Maior Limite"
    std::vector<TOrdemCronoFila> Filas;

    // "Março/2026"
    QString TituloMes() const;
    // "Ordem cronológica de pagamentos — Março/2026"
    QString Titulo() const;
    // "Data de vencimento" or "Ordem de liquidação"
    QString TextoCriterio() const;
    bool Vazio() const { return Filas.empty(); }
};

} // namespace vediv::ordemcronologica
