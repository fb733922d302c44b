#pragma once

#include "core/Exercicio.h"
#include "core/ICommandHost.h"
#include "core/Leitura.h"
#include "core/Money.h"
#include "core/Pendencia.h"
#include "ordemcronologica/IOrdemCronologicaService.h"
#include "sisocp/ISisOCPService.h"
#include "sisocp/Semestre.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>

namespace vediv::sisocp {

// The "Gerar Arquivos" command of the SisOCP page: checks the clerk's inputs, makes sure the
// target folder exists, has the rules service supply the criterion and validate the semester,
// runs the SisOCP service and writes the file. It holds no widget: the window, the batch tool
// and the tests drive it through ICommandHost and hand it what it needs from the database as
// factories, so nothing is read from the database before the inputs have passed their checks.
class GerarSisOCPCommand
{
public:
    // What the run is asked for: the window and the batch tool map their fields and options to it.
    struct Inputs
    {
        Semestre semestre = Semestre::Nenhum; // Nenhum is refused with MensagemSemSemestre
        Exercicio exercicio;                  // the budget year; 2026 when its text is not a whole number
        Money valorCorte;                     // payments above this amount
        QString caminhoArquivo;               // the file to write, as typed
    };

    // The entity's first row of "select * from cadcli".
    struct Entity
    {
        QString orgaoNome;    // clnt1
        QString prefeitoNome; // pren
    };

    // How a run ended; the batch tool turns it into its exit code.
    enum class Outcome {
        NoSemester,      // "Informe o semestre de Referência !"
        InvalidSemester, // year outside 1900..2100
        FolderDeclined,  // the clerk did not want the missing folder created
        InvalidFilters,  // the rules service refused the period
        Failed,          // the service returned Sucesso false; no file written
        Created,         // file written
    };

    using EntityLoader = std::function<Entity()>;
    using RulesServiceFactory = std::function<std::unique_ptr<ordemcronologica::IOrdemCronologicaService>()>;
    using SisOCPServiceFactory = std::function<std::unique_ptr<ISisOCPService>()>;

    static constexpr int DefaultYear = 2026;

    GerarSisOCPCommand(ICommandHost &host, EntityLoader loadEntity, RulesServiceFactory createRulesService,
                       SisOCPServiceFactory createSisOCPService);

    // Runs the command once. Refusals and the service's failed result are told to the clerk and
    // returned; every other failure (database, file) is thrown to the caller after the wait
    // feedback is gone and the progress bar is back at 0.
    Outcome run(const Inputs &inputs);

    // The budget year's number, or 2026 when its text is not a whole number.
    static int anoDoExercicio(const Exercicio &exercicio);

    // The threshold's rule, the same for the window's "Acima de" field and vediv-cli's --acima:
    // 0 to 999999999999,99 (what the field holds), a comma or a point before the cents, rounded to
    // cents. A point followed by three digits and no comma ("80.000") is thousands to a clerk and
    // cents to a program, so it is refused instead of guessed.
    static Leitura<Money> LerValorCorte(QStringView texto);
    // The refusal of a threshold that cannot be read without a guess ("80.000", or pasted "12.5").
    static QString MensagemValorAmbiguo(QStringView texto);
    // The threshold when none is given: the field's initial 80000.
    static Money ValorCortePadrao();
    // The semester given by its number, "1" or "2".
    static Leitura<Semestre> LerSemestre(QStringView numero);

    // "Informe o semestre de Referência !" and "Semestre de Referência inválido!".
    static QString MensagemSemSemestre();
    static QString MensagemSemestreInvalido();

    // The steps after the last row, on the wait panel: "Classificando os pagamentos…" (groups,
    // order and numbers) and "Gravando o arquivo…".
    static QString EtapaClassificando();
    static QString EtapaGravando();

    // Added to the success box when the file left payments out: how many, and the offer of the list.
    static QString MensagemForaDoArquivo(int quantidade);
    // The error-list window's lines for those payments.
    static QStringList ListaForaDoArquivo(const Pendencias &pendencias);

private:
    bool ensureFolder(const QString &typedPath);

    ICommandHost &m_host;
    EntityLoader m_loadEntity;
    RulesServiceFactory m_createRulesService;
    SisOCPServiceFactory m_createSisOCPService;
};

} // namespace vediv::sisocp
