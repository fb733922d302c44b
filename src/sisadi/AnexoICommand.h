#pragma once

#include "core/Date.h"
#include "core/ICommandHost.h"
#include "sisadi/AnexoIRelatorioDados.h"
#include "sisadi/AnexoITypes.h"

#include <QString>

#include <functional>
#include <optional>

namespace vediv::sisadi {

// Annex I (ExecutarRelatorio): reads the entity and the month's advances, shows the report, then,
// when a workbook path is known and the clerk agrees, hands the advances to the workbook export.
// It holds no widget: the window and the batch tool give it the host, the report viewer and the
// exporter; the database side comes as two loaders so that tests can count what is read.
class AnexoICommand
{
public:
    struct Inputs
    {
        int mes = 0;                            // 1 to 12
        std::optional<QString> caminhoPlanilha; // none or blank: the path of the previous run stays
        bool limparPlanilha = true;             // "Limpar Planilha"; false: "Acumulativa"
        bool salvarPlanilha = false;            // batch runs save the workbook in place
    };

    enum class Outcome {
        Relatorio,         // the report was shown; no workbook path is known
        Recusado,          // the clerk answered No to the export
        PlanilhaNaoExiste, // "O Caminho da Planilha informado nos Parâmetros não Existe !"
        Exportado,         // the workbook was written
    };

    using EntityLoader = std::function<TAnexoIEntidade()>;
    using AdvancesLoader = std::function<std::vector<TAnexoIAdiantamento>(Date inicio, Date fim)>;

    AnexoICommand(ICommandHost &host, EntityLoader loadEntity, AdvancesLoader loadAdvances,
                  AnexoIRelatorioViewer showReport, AnexoIPlanilhaExporter exporter);

    // Runs Annex I once. Failures (an entity year that is no year, the database, the report, the
    // export) are thrown as vediv::Exception after nothing more was done.
    Outcome ExecutarRelatorio(const Inputs &inputs);

    // MEXER as the budget year; throws vediv::Exception with a text that says what to correct.
    static int anoDaEntidade(const QString &mexer);

    // The workbook path in force: the last non-blank one given since the program started.
    static QString caminhoPlanilha();
    // Forgets it, as at start-up (tests).
    static void esquecerCaminhoPlanilha();

private:
    ICommandHost &m_host;
    EntityLoader m_loadEntity;
    AdvancesLoader m_loadAdvances;
    AnexoIRelatorioViewer m_showReport;
    AnexoIPlanilhaExporter m_exporter;
};

} // namespace vediv::sisadi
