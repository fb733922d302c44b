#pragma once

#include "shell/MainWindowPage.h"

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;

namespace vediv::shell {

struct AnexoIRequest;
class MainWindowCommandHost;
class ParametrosPage;
class ReportListView;
class TFrmAguarde;

// The "Anexos" page (tsAnexos): the list of the annexes; a click runs Annex I for the month of the
// menu's month list with the spreadsheet of the "Parâmetros" page, tells where Annex II is printed, or
// shows the month's chronological order of payments (art. 141 of Lei 14.133/2021) to print and save,
// or the payment queues of the day in the date field below the list (art. 141, § 1º: which payment keeps the order),
// or builds the transparency site of the chronological order (art. 141, § 3º) in a folder the clerk picks.
//
// Annex I and the listings read the database (and fill the workbook) off the window's thread, under the
// wait window, whose "Cancelar" stops them; their previews come up on the window's thread. A row is
// marked as done once its run ended without failure or stop.
class AnexosPage : public MainWindowPage
{
    Q_OBJECT

public:
    AnexosPage(const MainWindowPageContext &context, const QComboBox &monthList, const ParametrosPage &parametros);
    ~AnexosPage() override;

private:
    void ListView1Click();
    void runAnexoI(const AnexoIRequest &request, int row);
    void runOrdemCronologica(int mes, int row);
    void runFilaPagamentos(int row);
    void runPortal(int row);
    void markDone(int row);
    // Runs `work` off the window's thread with the wait window up ("Executando consulta…" until it
    // ends); `done` on the window's thread when it ended without failure or stop.
    void runUnderWaitWindow(std::function<void()> work, std::function<void()> done);

    const QComboBox &m_monthList;
    const ParametrosPage &m_parametros;

    ReportListView *ListView1 = nullptr;
    // The day of the payment queues, dd/mm/aaaa (today at first), on the queues' row.
    QLineEdit *edDiaFila = nullptr;
    // The wait window of the page's runs (hidden between them) and the runs' side of the window.
    TFrmAguarde *m_aguarde = nullptr;
    std::unique_ptr<MainWindowCommandHost> m_runHost;
};

} // namespace vediv::shell
