#pragma once

#include "core/Date.h"
#include "sisadi/ISisADIService.h"

#include <QString>

#include <functional>

namespace vediv::sisadi {

// Everything of the SisADI service that needs no database: the two passes over the advances
// (header counts and sums every row, then one line per advance with a usable CPF/CNPJ) and the
// file writing. The service on the connection adds Processar: it runs SQLAdiantamentos with the
// period bound to DATAI and DATAF, reads each row into an item as it is fetched (LerItem) and
// returns ProcessarItens of them, which is what ProcessarComDataSet gives for the same rows.
class TSisADIServiceBase : public ISisADIService
{
public:
    using Clock = std::function<Date()>;

    // Messages of the service, exactly as the clerk sees them after "Erro ao gerar SisAdi: ".
    static QString MensagemSemConexao();
    static QString MensagemDataSetInativo();
    // The progress messages: before the query (0, 0, ...) and per row (i, N, ...).
    static QString MensagemConsultando();
    static QString MensagemProcessando();

    // AHoje gives the header's generation date; empty means the system's date of today.
    explicit TSisADIServiceBase(Clock AHoje = {});

    std::unique_ptr<TSisADIResultado> ProcessarComDataSet(ISisADIRowSource *ADataSet, const TSisADIParametros &AParams,
                                                          const TProgressoSisADIEvent &AOnProgresso) override;

    void SalvarArquivo(const QStringList &ALinhas, const QString &ACaminhoArquivo) override;

protected:
    Date hoje() const;

    // One advance as the row set's current row holds it (the optional columns when it has them).
    static std::unique_ptr<TSisADIItem> LerItem(const ISisADIRowSource &ARows);
    // What ProcessarComDataSet gives for rows already read into these items (row order): for a
    // fetch that hands its rows over one by one, so that they are never held as rows and items.
    std::unique_ptr<TSisADIResultado> ProcessarItens(TSisADIItemList AItens, const TSisADIParametros &AParams,
                                                     const TProgressoSisADIEvent &AOnProgresso);

private:
    Clock m_hoje;
};

} // namespace vediv::sisadi
