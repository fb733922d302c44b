#pragma once

#include "sisocp/ISisOCPService.h"

#include <QString>

namespace vediv::firebird {
class Database;
class Query;
class Statement;
} // namespace vediv::firebird

namespace vediv::sisocp {

class SisOCPAuxiliaryQueries;

// The SisOCP export on the entity's yearly database: runs the extraction query for the semester,
// turns each row into an item (process number, tax-number digits, contract type, payment texts,
// installment, document), groups and orders the items chronologically, numbers them and has the
// fixed-width lines built. The connection is borrowed and may be missing; the service keeps
// nothing between runs.
class TSisOCPService final : public ISisOCPService
{
public:
    explicit TSisOCPService(firebird::Database *AConexao);

    firebird::Database *Conexao() const { return m_conexao; }
    void setConexao(firebird::Database *AConexao) { m_conexao = AConexao; }

    // Commitments whose auxiliary data a run loads together (each part read by ranges of numbers):
    // more parts hold less at once and read the database more often.
    static constexpr qsizetype DefaultCommitmentsPerPart = 2048;
    qsizetype CommitmentsPerPart() const { return m_commitmentsPerPart; }
    void setCommitmentsPerPart(qsizetype count) { m_commitmentsPerPart = count > 0 ? count : 1; }

    // Runs MontarSQLSisOCP of the parameters' entity filter for the period and the threshold and
    // returns what ProcessarComDataSet gives for its rows, each row made an item as it is fetched. The period's last day counts whole: DATAF reaches the
    // query as the last instant of that day, so a payment made in its afternoon is in the file.
    // A missing connection is a failed result; a failure to read the criterion or to open the
    // query is thrown.
    std::unique_ptr<TSisOCPResultado> Processar(const TSisOCPParametros &AParams,
                                                const TProgressoSisOCPEvent &AOnProgresso) override;

    // Items, groups, sequence and lines from an open row set shaped like the extraction query's;
    // PK_VIEWLIQ, DTLIQ, proclic and numlicmod are read when the row set has them. Any failure
    // ends the run with Sucesso false, its message, the items read so far and no lines.
    std::unique_ptr<TSisOCPResultado> ProcessarComDataSet(firebird::Query *ADataSet, const TSisOCPParametros &AParams,
                                                          const TProgressoSisOCPEvent &AOnProgresso);

    // Installment ("0003\0005" + seven blanks, or "1" + fifteen blanks without sub-commitment) and
    // invoice number of one item. AAuxQuery serves a whole run; without one a set is made for the
    // call when the service has a connection.
    void CarregarDadosAuxiliares(TSisOCPItem &AItem, SisOCPAuxiliaryQueries *AAuxQuery);

    // Puts the items into groups (1 free resources for current expenses, 2 free resources for
    // capital expenses, then one group per linked resource code, numbered from 3 in code order),
    // orders each group by the criterion ("I" liquidation order, otherwise due date) and numbers the
    // items within their group. Items equal under every key keep the order they came in, so two
    // runs over the same rows give the same file. Public so that it can be checked on its own.
    static void ClassificarESequenciar(TSisOCPItemList &AItens, int AExercicio, const QString &ACronoOrdem);

    void GerarLinhasArquivo(const TSisOCPItemList &AItens, const TSisOCPParametros &AParams,
                            QStringList &ADestino) override;
    void SalvarArquivo(const QStringList &ALinhas, const QString &ACaminhoArquivo) override;
    void SalvarResultado(const TSisOCPResultado &AResultado, const QString &ACaminhoArquivo) override;

    // Binds the extraction query's DATAI, DATAF (the last instant of the last day) and VALOR.
    static void VincularParametros(firebird::Statement &AQuery, const TSisOCPParametros &AParams);

    // Sets the item's process number the file shows (Proc, after the fallbacks; a procurement
    // number 0 counts as none) and returns true when the item had none of its own.
    static bool ResolverProcesso(TSisOCPItem &AItem);

    static QString MensagemSemConexao();
    static QString MensagemDataSetInativo();
    static QString MensagemConsultando();
    static QString MensagemCarregando();

    // "NOTA FISCAL", "FATURA" or "OUTROS" for a commitment's document description.
    static QString TipoDocumento(const QString &ADocum);

private:
    firebird::Database *m_conexao;
    qsizetype m_commitmentsPerPart = DefaultCommitmentsPerPart;
};

} // namespace vediv::sisocp
