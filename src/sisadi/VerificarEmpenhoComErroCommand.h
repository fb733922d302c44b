#pragma once

#include "core/ICommandHost.h"

#include <QString>

namespace vediv::sisadi {

// The "&Verifica Empenho com Erro" command of the SisADI page: when SisADI rejects a line of the
// file, the clerk types the line's number and is told which commitment it belongs to. Driven
// through ICommandHost; holds no widget.
class VerificarEmpenhoComErroCommand
{
public:
    // How a run ended; the batch tool turns it into its exit code.
    enum class Outcome {
        FileMissing, // "Arquivo informado não existe!"
        Cancelled,   // the clerk cancelled or gave no answer
        InvalidLine, // not a whole number above 1
        NotFound,    // no such line, or an empty one
        Found,       // "Verifique o Empenho Nº ..."
    };

    explicit VerificarEmpenhoComErroCommand(ICommandHost &host);

    // caminhoArquivo is the SisADI file's path as typed. A file that exists but cannot be read is thrown
    // (vediv::EFileError) to the caller.
    Outcome run(const QString &caminhoArquivo);

    // The commitment found by the last run that ended with Found.
    const QString &empenho() const { return m_empenho; }

private:
    ICommandHost &m_host;
    QString m_empenho;
};

} // namespace vediv::sisadi
