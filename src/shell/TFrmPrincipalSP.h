#pragma once

#include "db/PathEnvironment.h"
#include "shell/CommandRunner.h"
#include "shell/DesktopInterfaces.h"
#include "shell/MainWindowServices.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace vediv::controls {
class TEvFocusColor;
class TEvXPStyle;
} // namespace vediv::controls

namespace vediv::shell {

class AnexosPage;
class GroupBar;
class MainWindowCommandHost;
struct MainWindowPageContext;
class MenuGroup;
class ParametrosPage;
class SIOPSPage;
class SisADIPage;
class SisOCPPage;

// The module's main window: the left menu, the five pages (each a class of its own that keeps its
// controls and handlers), the per-entity window settings (Param.ini) and the start-up of the program.
//
// Creating the window runs the start-up: caption, date format, the program folder's Qalo.ini,
// the test of the year's database (when it fails the clerk is told, the application is asked to
// end and startedUp() stays false), the month names, the status bar, and the connection.
// Showing it the first time reads Param.ini and opens the "Anexos" page; closing it writes
// Param.ini back.
class TFrmPrincipalSP : public QMainWindow
{
    Q_OBJECT

public:
    // environment: where the program runs (its folder holds "varelo8.exe" and Qalo.ini).
    TFrmPrincipalSP(MainWindowServices services, db::PathEnvironment environment, DesktopInterfaces desktop = {},
                    QWidget *parent = nullptr);
    ~TFrmPrincipalSP() override;

    // False when start-up did not find the year's database; the window has then closed.
    bool startedUp() const { return m_startedUp; }

    // The window's boxes (given with the desktop, or its own real ones).
    const std::shared_ptr<IDialogs> &boxes() const { return m_desktop.messageBoxes; }

    // The program's version as four numbers joined by "." (the application's version, completed
    // with zeros), or "0.0.0.0" when it has none.
    static QString GetBuildInfo();
    // Ends the application with exit code 1 once control is in its event loop, also when asked
    // before the loop has started.
    static void endApplicationLater();
    // The caption until start-up finds "varelo8.exe".
    static QString defaultCaption();

    // "Diretorio_Servidor" as read at start-up; Param.ini lives there.
    const QString &serverFolder() const { return m_serverFolder; }
    // The server folder followed directly by "Param.ini".
    QString paramIniPath() const;
    // "Janeiro" to "Dezembro"; empty until start-up has passed the database test.
    const QStringList &monthNames() const { return m_monthNames; }
    // Panel 0 (the budget year) or 1 (today's date) of the status bar.
    QString statusPanelText(int index) const;
    // The site of the spreadsheet download as configured (see SpreadsheetDownload).
    const QString &downloadSite() const;

    // True while a command started from the window runs.
    bool commandRunning() const { return m_commands.running(); }
    // "Uma exportação está em andamento. Deseja interrompê-la e sair?"
    static QString MensagemSairDuranteExecucao();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Building the window.
    QWidget *buildTopBand();
    GroupBar *buildBar();
    void buildPages();
    void buildStatusBar();
    void applyLook();

    // Start-up steps.
    void startUp();
    QString startUpCaption() const;

    // While a run goes on, the other run buttons and the menu are disabled; they come back as they were.
    void setRunControlsEnabled(bool enabled);

    // Page switching from the menu.
    void showPage(QWidget *page, bool monthGroupVisible);

    // Param.ini: the window's own key ("SIOPS") and those of the pages.
    void readParamIni();
    void writeParamIni();

    MainWindowServices m_services;
    db::PathEnvironment m_env;
    DesktopInterfaces m_desktop;

    QString m_ano;
    QString m_serverFolder;
    QStringList m_monthNames;
    bool m_startedUp = false;
    bool m_shownOnce = false;
    bool m_paramIniRead = false;

    // Controls named as the suite names them.
    GroupBar *Barra = nullptr;
    MenuGroup *GroupBox1 = nullptr;
    MenuGroup *RzGroup2 = nullptr;
    QComboBox *cbMesRef = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QPushButton *SpeedButton4 = nullptr;
    QPushButton *SpeedButton5 = nullptr;
    QPushButton *SpeedButton7 = nullptr;
    QPushButton *SpeedButton11 = nullptr;
    QPushButton *spfechar = nullptr;
    QStackedWidget *PageControl1 = nullptr;
    ParametrosPage *tsParametros = nullptr;
    AnexosPage *tsAnexos = nullptr;
    SisOCPPage *tsSISOCP = nullptr;
    SisADIPage *tsSISADI = nullptr;
    SIOPSPage *tsSIOPS = nullptr;
    QLabel *yearPanel = nullptr;
    QLabel *datePanel = nullptr;
    controls::TEvFocusColor *EvFocusColor2 = nullptr;
    controls::TEvXPStyle *EvXPStyle1 = nullptr;

    // The window's own host (boxes only); the SisOCP and SisADI pages keep their commands' hosts.
    std::unique_ptr<MainWindowCommandHost> m_windowHost;
    CommandRunner m_commands;
    // What a run disabled, to be enabled again when it ends.
    QList<QPointer<QWidget>> m_disabledForRun;
    // What the pages share; refers to the members above.
    std::unique_ptr<MainWindowPageContext> m_pageContext;
};

} // namespace vediv::shell
