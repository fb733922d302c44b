#pragma once

#include "sisocp/ProgressoSisOCPEvent.h"
#include "sisocp/SisOCPItem.h"
#include "sisocp/SisOCPParametros.h"
#include "sisocp/SisOCPResultado.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace vediv::sisocp {

// The SisOCP export: reads a semester's payments, classifies and numbers them, builds the
// fixed-width lines and writes the file.
class ISisOCPService
{
public:
    virtual ~ISisOCPService() = default;
    ISisOCPService(const ISisOCPService &) = delete;
    ISisOCPService &operator=(const ISisOCPService &) = delete;

    // Runs the extraction for AParams (copied; the caller's record is not changed). Failures while
    // turning rows into items and lines come back as a result with Sucesso false.
    virtual std::unique_ptr<TSisOCPResultado> Processar(const TSisOCPParametros &AParams,
                                                        const TProgressoSisOCPEvent &AOnProgresso) = 0;

    // Replaces ADestino with the lines of the file for AItens, in list order.
    virtual void GerarLinhasArquivo(const TSisOCPItemList &AItens, const TSisOCPParametros &AParams,
                                    QStringList &ADestino) = 0;

    // Writes the lines to the path, replacing any file of that name, whole or not at all.
    virtual void SalvarArquivo(const QStringList &ALinhas, const QString &ACaminhoArquivo) = 0;
    // Writes the lines of a successful run's result the same way. By default its LinhasArquivo
    // go to SalvarArquivo; the service writes the lines while it makes them, keeping none.
    virtual void SalvarResultado(const TSisOCPResultado &AResultado, const QString &ACaminhoArquivo)
    {
        SalvarArquivo(AResultado.LinhasArquivo(), ACaminhoArquivo);
    }

protected:
    ISisOCPService() = default;
};

} // namespace vediv::sisocp
