#pragma once

#include "shell/MainWindowPage.h"

class QComboBox;

namespace vediv::shell {

struct AnnexIRequest;
class ParametrosPage;
class ReportListView;

// The "Anexos" page (tsAnexos): the list of the annexes; a click runs Annex I for the month of the
// menu's month list with the spreadsheet of the "Parâmetros" page, tells where Annex II is printed, or
// shows the month's chronological order of payments (art. 141 of Lei 14.133/2021) to print and save.
class AnexosPage : public MainWindowPage
{
    Q_OBJECT

public:
    AnexosPage(const MainWindowPageContext &context, const QComboBox &monthList, const ParametrosPage &parametros);

private:
    void ListView1Click();
    void runAnnexI(const AnnexIRequest &request);
    void runOrdemCronologica(int mes);

    const QComboBox &m_monthList;
    const ParametrosPage &m_parametros;

    ReportListView *ListView1 = nullptr;
};

} // namespace vediv::shell
