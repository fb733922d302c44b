#pragma once

#include "core/Exercicio.h"
#include "core/ICommandHost.h"
#include "sisadi/ISisADIService.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>

namespace vediv::sisadi {

// The "&Gerar Arquivos" command of the SisADI page: checks the path, makes sure its folder exists,
// reads the entity's year and organ code, runs the SisADI service for the whole year and writes
// the file, then lists the advances that could not go into it. It holds no widget: the window,
// the batch tool and the tests drive it through ICommandHost and hand it the entity and the
// service as factories, so nothing is read from the database before the path has passed its check.
class GerarSisADICommand
{
public:
    // What the run is asked for: the window and the batch tool map their fields and options to it.
    struct Inputs
    {
        QString caminhoArquivo; // the file to write, as typed
        QString elaborador;     // who prepared the file, as typed
        QString responsavel;    // who answers for it, as typed
        Exercicio exercicio;    // the budget year of the settings file, taken when MEXER is no year
    };

    // The entity's first row of "select * from cadcli".
    struct Entity
    {
        QString mexer;       // MEXER: the entity's budget year, as text
        QString orgaoCodigo; // CLNT1: the body's identification
    };

    // How a run ended; the batch tool turns it into its exit code.
    enum class Outcome {
        NoPath,       // "Informe o caminho do arquivo SisAdi!"
        FolderFailed, // the missing folder could not be created; nothing was run
        NoYear,       // neither MEXER nor the budget year is a usable year; nothing was run
        Failed,       // the service returned Sucesso false; no file written
        Created,      // file written (advances without CPF/CNPJ, if any, were listed)
    };

    using EntityLoader = std::function<Entity()>;
    using SisADIServiceFactory = std::function<std::unique_ptr<ISisADIService>()>;

    static constexpr int FirstYear = 1900;
    static constexpr int LastYear = 2100;

    GerarSisADICommand(ICommandHost &host, EntityLoader loadEntity, SisADIServiceFactory createService);

    // Runs the command once. Refusals and the service's failed result are told to the clerk and
    // returned; every other failure (database, file) is thrown to the caller after the wait
    // feedback is gone and the progress bar is back at 0.
    Outcome run(const Inputs &inputs);

    // The year of the run: MEXER when it is a whole number from 1900 to 2100, else the budget
    // year under the same rule, else none (the run is refused with MensagemSemExercicio).
    static std::optional<int> yearFrom(QStringView mexer, const Exercicio &exercicio);
    static QString MensagemSemExercicio();

    // The step after the last row, on the wait panel: "Gravando o arquivo…".
    static QString EtapaGravando();

    // The lines of the error-list window for the advances left out of the file.
    static QStringList errorListLines(const QStringList &listaErros);

private:
    ICommandHost &m_host;
    EntityLoader m_loadEntity;
    SisADIServiceFactory m_createService;
};

} // namespace vediv::sisadi
