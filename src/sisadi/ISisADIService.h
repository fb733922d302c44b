#pragma once

#include "sisadi/ISisADIRowSource.h"
#include "sisadi/ProgressoSisADIEvent.h"
#include "sisadi/SisADIParametros.h"
#include "sisadi/SisADIResultado.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace vediv::sisadi {

// The SisADI export: reads the year's advances, builds the header and one line per advance, and
// writes the file.
class ISisADIService
{
public:
    virtual ~ISisADIService() = default;
    ISisADIService(const ISisADIService &) = delete;
    ISisADIService &operator=(const ISisADIService &) = delete;

    // Runs the advances query for the period of AParams and hands its rows to ProcessarComDataSet.
    // Without a connection: a failed result. A failure while the query is prepared or opened is
    // thrown to the caller.
    virtual std::unique_ptr<TSisADIResultado> Processar(const TSisADIParametros &AParams,
                                                        const TProgressoSisADIEvent &AOnProgresso) = 0;

    // Builds the result from an open row set with the columns of the advances query (numsub,
    // inest and ate optional). A missing or closed row set, and any failure while the rows are
    // read, come back as a result with Sucesso false; nothing is thrown.
    virtual std::unique_ptr<TSisADIResultado> ProcessarComDataSet(ISisADIRowSource *ADataSet,
                                                                  const TSisADIParametros &AParams,
                                                                  const TProgressoSisADIEvent &AOnProgresso) = 0;

    // Writes the lines to the path, creating missing folders and replacing any file of that name,
    // whole or not at all; throws vediv::EFileError.
    virtual void SalvarArquivo(const QStringList &ALinhas, const QString &ACaminhoArquivo) = 0;

protected:
    ISisADIService() = default;
};

} // namespace vediv::sisadi
