#pragma once

#include "ordemcronologica/IOrdemCronologicaService.h"

namespace vediv::firebird {
class Database;
}

namespace vediv::ordemcronologica {

// What a reader of the listing's SELECT adds to it: the parameter that "Maior Limite" compares the
// commitment's amount with instead of the filters' limit written in (empty: AcimaLimite with two
// places), the columns read right after TIPOLISTA (written as they are, each followed by ", "), and
// the conditions after the filters' ones, before the order ("AND ..." with no blank after it).
struct TOrdemCronoConsulta
{
    QString ParametroLimite;
    QString ColunasExtras;
    QString CondicoesExtras;
};

// The entity's chronological-order rules read from its yearly database. The connection is
// borrowed; without one the readers answer with their defaults ("V", empty texts, no break) and
// MontarSQL, which needs none, works as always. Each reading makes its own query and drops it
// before returning; database errors pass to the caller.
class TOrdemCronologicaService final : public IOrdemCronologicaService
{
public:
    explicit TOrdemCronologicaService(firebird::Database *AConexao);

    firebird::Database *Conexao() const { return m_conexao; }
    void setConexao(firebird::Database *AConexao) { m_conexao = AConexao; }

    QString ObterLimiteCrono() override;
    QString ObterCronoOrdem() override;
    TFichaConfig ObterFichaConfig(const QString &AFicha) override;
    std::vector<TConfigFonteCronoItem> ObterConfiguracoesFonteCrono() override;
    bool ValidarFiltros(const TOrdemCronoFiltros &AFiltros, QString &AMsgErro) override;
    // The listing's SELECT as text. Every filter value enters it as a SQL string literal with its
    // quotes doubled; FiltraEntidade is the suite's own SQL condition and enters as it is.
    QString MontarSQL(const TOrdemCronoFiltros &AFiltros, const QString &ACronoOrdem) override;
    // That SELECT with a reader's additions; MontarSQL is it without any.
    static QString MontarConsulta(const TOrdemCronoFiltros &AFiltros, const QString &ACronoOrdem,
                                  const TOrdemCronoConsulta &APecas);
    TQuebraResultado VerificarQuebraItem(Date AItemVenci, Date AItemDataPg, std::int64_t APkViewLiq) override;

    // The entity's limit and criterion, a budget line's sources (by its FICHA) and the sources'
    // chronological groups, as the reads above run them.
    static QString SQLLimiteCrono();
    static QString SQLCronoOrdem();
    static QString SQLFichaConfig();
    static QString SQLConfiguracoesFonteCrono();
    // The two break queries, by liquidation order (criterion "I") and by due date.
    static QString SQLQuebraPorLiquidacao();
    static QString SQLQuebraPorVencimento();
    // The answer for the row a break query found: TIPOQUEBRA 2 (a later item paid before) or any
    // other value (an earlier item still unpaid), with the row's numbers and payment date.
    static TQuebraResultado QuebraDaLinha(int ATipoQuebra, const QString &ANempg, const QString &ANumLiq,
                                          const QString &ANumSub, Date ADtPag);

private:
    firebird::Database *m_conexao;
};

} // namespace vediv::ordemcronologica
