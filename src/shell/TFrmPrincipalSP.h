#pragma once

#include "db/PathEnvironment.h"
#include "shell/DesktopInterfaces.h"
#include "shell/MainWindowServices.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace vediv::controls {
class TEvFocusColor;
class TEvNumEdit;
class TEvXPStyle;
} // namespace vediv::controls

namespace vediv::shell {

class GroupBar;
class LinkLabel;
class MainWindowCommandHost;
class MenuGroup;
class RadioGroup;
class ReportListView;

// The module's main window: the left menu, the five pages, the per-entity window settings
// (Param.ini) and the start-up of the program.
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
    const QString &downloadSite() const { return m_downloadSite; }

    // True while a command started from the window runs.
    bool commandRunning() const { return m_commandRunning; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Building the window.
    QWidget *buildTopBand();
    GroupBar *buildBar();
    QWidget *buildPage(const QString &objectName, const QString &title, QWidget *content);
    QWidget *buildParametrosPage();
    QWidget *buildAnexosPage();
    QWidget *buildSisOCPPage();
    QWidget *buildSisADIPage();
    QWidget *buildSIOPSPage();
    void buildStatusBar();
    void applyLook();

    // Start-up steps.
    void startUp();
    QString startUpCaption() const;

    // Page switching from the menu.
    void showPage(QWidget *page, bool monthGroupVisible);

    // Param.ini.
    void readParamIni();
    void writeParamIni();
    db::EntityValues readEntity();

    // Events of the pages.
    void BtnCamClick();
    void sbClick();
    void BtnCamSISADIClick();
    void BtnAbreClick();
    void BtnCadClick();
    void Label5Click();
    void ListView1Click();
    void GerarSisOCPClick();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void VerificarSisOCPClick();
    void VerificarSisADIClick();
    void showPendencias(const QString &title, const Pendencias &list);
    void runAnnexI(const AnnexIRequest &request);

    // Runs a command of the window: one at a time, and a failure that escapes it is reported
    // instead of ending the event that started it.
    template <typename Command>
    void runCommand(Command &&command);

    std::optional<QString> pickFolder();
    QString fileInFolder(const QString &folder, const QString &fileName) const;
    int semesterIndex() const;
    // The "Acima de" amount exactly as typed; none, after telling the clerk, when it is too large.
    std::optional<Money> thresholdAmount();

    MainWindowServices m_services;
    db::PathEnvironment m_env;
    DesktopInterfaces m_desktop;

    QString m_ano;
    QString m_serverFolder;
    QString m_downloadSite;
    QStringList m_monthNames;
    bool m_startedUp = false;
    bool m_shownOnce = false;
    bool m_paramIniRead = false;
    bool m_commandRunning = false;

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
    QWidget *tsParametros = nullptr;
    QWidget *tsAnexos = nullptr;
    QWidget *tsSISOCP = nullptr;
    QWidget *tsSISADI = nullptr;
    QWidget *tsSIOPS = nullptr;
    QLineEdit *edPlanAD = nullptr;
    QToolButton *BtnCam = nullptr;
    RadioGroup *rgLimpar = nullptr;
    LinkLabel *Label5 = nullptr;
    ReportListView *ListView1 = nullptr;
    QLineEdit *edDirSISOCP = nullptr;
    QToolButton *sb = nullptr;
    QComboBox *cbSemestre = nullptr;
    controls::TEvNumEdit *edtAcima = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *SpeedButton6 = nullptr;
    QFrame *GA1 = nullptr;
    QLineEdit *edDirSisadi = nullptr;
    QToolButton *BtnCamSISADI = nullptr;
    QLineEdit *edElaborador = nullptr;
    QLineEdit *edResponsavel = nullptr;
    QProgressBar *ProgressBar2 = nullptr;
    QPushButton *SpeedButton8 = nullptr;
    QPushButton *SpeedButton9 = nullptr;
    QPushButton *btnVerificarSisOCP = nullptr;
    QPushButton *btnVerificarSisADI = nullptr;
    QLineEdit *Edit1 = nullptr;
    QToolButton *BtnAbre = nullptr;
    QPushButton *BtnCad = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QProgressBar *ProgressBar3 = nullptr;
    QPushButton *SpeedButton10 = nullptr;
    QFrame *siopsWaitBox = nullptr;
    QLabel *yearPanel = nullptr;
    QLabel *datePanel = nullptr;
    controls::TEvFocusColor *EvFocusColor2 = nullptr;
    controls::TEvXPStyle *EvXPStyle1 = nullptr;

    // The window's own host (boxes only), the SisOCP command's (GA1, ProgressBar1) and the SisADI
    // command's (no wait panel, ProgressBar2).
    std::unique_ptr<MainWindowCommandHost> m_windowHost;
    std::unique_ptr<MainWindowCommandHost> m_sisocpHost;
    std::unique_ptr<MainWindowCommandHost> m_sisadiHost;
};

} // namespace vediv::shell
