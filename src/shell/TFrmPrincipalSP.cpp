#include "shell/TFrmPrincipalSP.h"

#include "controls/TEvFocusColor.h"
#include "controls/TEvXPStyle.h"
#include "core/Date.h"
#include "core/FormatSettings.h"
#include "core/MonthNames.h"
#include "db/IniFile.h"
#include "db/PathRules.h"
#include "db/QaloInstallation.h"
#include "db/SettingsPaths.h"
#include "shell/AnexosPage.h"
#include "shell/BannerWidget.h"
#include "shell/DesktopUrlOpener.h"
#include "shell/GroupBar.h"
#include "shell/MainWindowCommandHost.h"
#include "shell/MainWindowPageContext.h"
#include "shell/MenuGroup.h"
#include "shell/ParametrosPage.h"
#include "shell/QtFilePickers.h"
#include "shell/QtMessageBoxes.h"
#include "shell/SIOPSPage.h"
#include "shell/SisADIPage.h"
#include "shell/SisOCPPage.h"
#include "shell/SpreadsheetDownload.h"
#include "shell/UnhandledFailures.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

#include <initializer_list>

// Outside every namespace, as Qt's resource registration requires; the window's style sheet is
// compiled into this static library.
static void initShellResources()
{
    Q_INIT_RESOURCE(shell);
}

namespace vediv::shell {

namespace {

const QString qaloSection = QStringLiteral("QALO");

// The controls that the flat window style leaves alone carry this tag.
constexpr int skipStyleTag = 66;

} // namespace

void TFrmPrincipalSP::endApplicationLater()
{
    // Queued, so that a request made before the event loop runs (during start-up) still ends it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
}

TFrmPrincipalSP::TFrmPrincipalSP(MainWindowServices services, db::PathEnvironment environment,
                                 DesktopInterfaces desktop, QWidget *parent)
    : QMainWindow(parent), m_services(std::move(services)), m_env(std::move(environment)), m_desktop(std::move(desktop))
{
    if (!m_desktop.messageBoxes)
        m_desktop.messageBoxes = std::make_shared<QtMessageBoxes>(this);
    if (!m_desktop.filePickers)
        m_desktop.filePickers = std::make_shared<QtFilePickers>();
    if (!m_desktop.urlOpener)
        m_desktop.urlOpener = std::make_shared<DesktopUrlOpener>();

    m_windowHost = std::make_unique<MainWindowCommandHost>(*this, *m_desktop.messageBoxes, nullptr, nullptr);
    m_commands.setDatabaseStop(m_services.cancelDatabaseCall, m_services.forgetDatabaseCancel,
                               m_services.abortDatabaseCall);
    connect(&m_commands, &CommandRunner::runningChanged, this,
            [this](bool running) { setRunControlsEnabled(!running); });
    m_pageContext.reset(new MainWindowPageContext{*this, m_services, m_env, m_desktop, *m_windowHost, m_commands,
                                                  [this] { return yearPanel->text(); }});

    setObjectName(QStringLiteral("FrmPrincipalSP"));
    setWindowTitle(defaultCaption());
    // The window takes the focus when the clerk clicks outside every field, so Esc can close it.
    setFocusPolicy(Qt::ClickFocus);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(buildTopBand());
    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(buildBar());

    PageControl1 = new QStackedWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    buildPages();
    body->addWidget(PageControl1, 1);
    outer->addLayout(body, 1);
    setCentralWidget(central);
    buildStatusBar();
    applyLook();
    // The focused field in money green, in the window's font (the window-text colour); the flat
    // style for every control but those tagged 66.
    EvFocusColor2 = new controls::TEvFocusColor(this);
    EvFocusColor2->setObjectName(QStringLiteral("EvFocusColor2"));
    EvFocusColor2->setColor(QColor(0xC0, 0xDC, 0xC0));
    EvFocusColor2->setFont(font(), palette().color(QPalette::WindowText));
    EvXPStyle1 = new controls::TEvXPStyle(this, skipStyleTag);
    EvXPStyle1->setObjectName(QStringLiteral("EvXPStyle1"));

    setWindowState(Qt::WindowMaximized);
    startUp();
}

TFrmPrincipalSP::~TFrmPrincipalSP()
{
    // A run still going uses the pages' hosts and the connection: it ends before they go.
    m_commands.stopAndWait();
}

QString TFrmPrincipalSP::MensagemSairDuranteExecucao()
{
    return QStringLiteral("Uma exportação está em andamento. Deseja interrompê-la e sair?");
}

void TFrmPrincipalSP::setRunControlsEnabled(bool enabled)
{
    if (enabled) {
        for (const QPointer<QWidget> &control : std::as_const(m_disabledForRun))
            if (control)
                control->setEnabled(true);
        m_disabledForRun.clear();
        return;
    }
    QList<QWidget *> controls{SpeedButton2, SpeedButton4, SpeedButton5, SpeedButton7, SpeedButton11};
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *child : children)
        if (child->property("runControl").toBool())
            controls.append(child);
    for (QWidget *control : std::as_const(controls)) {
        if (control->isEnabled()) {
            control->setEnabled(false);
            m_disabledForRun.append(control);
        }
    }
}

const QString &TFrmPrincipalSP::downloadSite() const
{
    return tsParametros->downloadSite();
}

QString TFrmPrincipalSP::defaultCaption()
{
    return QStringLiteral("Tribunal de Contas do Estado de São Paulo");
}

QString TFrmPrincipalSP::GetBuildInfo()
{
    const QString none = QStringLiteral("0.0.0.0");
    const QString version = QCoreApplication::applicationVersion().trimmed();
    if (version.isEmpty())
        return none;
    QStringList parts = version.split(QLatin1Char('.'));
    if (parts.size() > 4)
        return none;
    for (const QString &part : std::as_const(parts)) {
        bool ok = false;
        const uint number = part.toUInt(&ok);
        if (!ok || number > 65535 || part.isEmpty() || !part.at(0).isDigit())
            return none;
    }
    while (parts.size() < 4)
        parts.append(QStringLiteral("0"));
    return parts.join(QLatin1Char('.'));
}

QString TFrmPrincipalSP::paramIniPath() const
{
    return db::QaloInstallation::paramIni(m_serverFolder);
}

QString TFrmPrincipalSP::statusPanelText(int index) const
{
    if (index == 0)
        return yearPanel->text();
    if (index == 1)
        return datePanel->text();
    return QString();
}

// ---------------------------------------------------------------------------------------------
// Building the window

QWidget *TFrmPrincipalSP::buildTopBand()
{
    auto *band = new QFrame;
    band->setObjectName(QStringLiteral("topBand"));
    band->setFixedHeight(71);
    auto *layout = new QHBoxLayout(band);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *banner = new BannerWidget(band);
    banner->setObjectName(QStringLiteral("banner"));
    layout->addWidget(banner);
    layout->addStretch(1);

    auto *exitPanel = new QFrame(band);
    exitPanel->setObjectName(QStringLiteral("exitPanel"));
    exitPanel->setFixedWidth(120);
    auto *exitLayout = new QHBoxLayout(exitPanel);
    exitLayout->setContentsMargins(14, 16, 14, 16);
    spfechar = new QPushButton(QStringLiteral("Sair"), exitPanel);
    spfechar->setObjectName(QStringLiteral("spfechar"));
    spfechar->setProperty("tag", skipStyleTag);
    spfechar->setCursor(Qt::PointingHandCursor);
    spfechar->setFocusPolicy(Qt::NoFocus);
    exitLayout->addWidget(spfechar);
    layout->addWidget(exitPanel);
    connect(spfechar, &QPushButton::clicked, this, &QWidget::close);
    return band;
}

GroupBar *TFrmPrincipalSP::buildBar()
{
    Barra = new GroupBar;
    Barra->setObjectName(QStringLiteral("Barra"));
    Barra->setFixedWidth(154);

    GroupBox1 = new MenuGroup(QStringLiteral(" Mês de Referência "));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    cbMesRef = new QComboBox(GroupBox1->itemsArea());
    cbMesRef->setObjectName(QStringLiteral("cbMesRef"));
    cbMesRef->addItems(mesesNumerados());
    cbMesRef->setCurrentIndex(-1);
    cbMesRef->setMaxVisibleItems(12);
    GroupBox1->itemsLayout()->addWidget(cbMesRef);
    Barra->addGroup(GroupBox1);

    RzGroup2 = new MenuGroup(QStringLiteral("Menu"));
    RzGroup2->setObjectName(QStringLiteral("RzGroup2"));
    auto *pageButtons = new QButtonGroup(RzGroup2);
    pageButtons->setExclusive(true);
    const auto menuButton = [&](const QString &objectName, const QString &caption) {
        auto *button = new QPushButton(caption, RzGroup2->itemsArea());
        button->setObjectName(objectName);
        button->setProperty("role", QStringLiteral("menuItem"));
        button->setProperty("tag", skipStyleTag);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        pageButtons->addButton(button);
        RzGroup2->itemsLayout()->addWidget(button);
        return button;
    };
    SpeedButton2 = menuButton(QStringLiteral("SpeedButton2"), QStringLiteral("Parâmetros"));
    SpeedButton4 = menuButton(QStringLiteral("SpeedButton4"), QStringLiteral("Anexos"));
    SpeedButton5 = menuButton(QStringLiteral("SpeedButton5"), QStringLiteral("SisOCP"));
    SpeedButton7 = menuButton(QStringLiteral("SpeedButton7"), QStringLiteral("SisADI"));
    SpeedButton11 = menuButton(QStringLiteral("SpeedButton11"), QStringLiteral("SIOPS"));
    SpeedButton11->setProperty("tag", QVariant());
    SpeedButton11->setEnabled(false);
    SpeedButton11->setVisible(false);
    Barra->addGroup(RzGroup2);
    Barra->openGroup(RzGroup2);

    connect(SpeedButton2, &QPushButton::clicked, this, [this] { showPage(tsParametros, true); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { showPage(tsAnexos, true); });
    connect(SpeedButton5, &QPushButton::clicked, this, [this] {
        showPage(tsSISOCP, false);
        repaint();
    });
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { showPage(tsSISADI, true); });
    connect(SpeedButton11, &QPushButton::clicked, this, [this] { showPage(tsSIOPS, false); });
    return Barra;
}

void TFrmPrincipalSP::buildPages()
{
    tsParametros = new ParametrosPage(*m_pageContext);
    tsAnexos = new AnexosPage(*m_pageContext, *cbMesRef, *tsParametros);
    tsSISOCP = new SisOCPPage(*m_pageContext);
    tsSISADI = new SisADIPage(*m_pageContext);
    tsSIOPS = new SIOPSPage(*m_pageContext);
    // The SIOPS page's "Gerar Arquivos" is the SisOCP command, on the SisOCP page's inputs.
    connect(tsSIOPS, &SIOPSPage::generateRequested, this,
            [this] { m_commands.run([this] { tsSISOCP->GerarSisOCPClick(); }); });
    for (QWidget *page : std::initializer_list<QWidget *>{tsParametros, tsAnexos, tsSISOCP, tsSISADI, tsSIOPS})
        PageControl1->addWidget(page);
}

void TFrmPrincipalSP::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    yearPanel = new QLabel(bar);
    yearPanel->setObjectName(QStringLiteral("yearPanel"));
    yearPanel->setMinimumWidth(90);
    yearPanel->setAlignment(Qt::AlignCenter);
    datePanel = new QLabel(bar);
    datePanel->setObjectName(QStringLiteral("datePanel"));
    bar->addWidget(yearPanel);
    bar->addWidget(datePanel, 1);
}

void TFrmPrincipalSP::applyLook()
{
    initShellResources();
    QFile sheet(QStringLiteral(":/shell/FrmPrincipalSP.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

// ---------------------------------------------------------------------------------------------
// Start-up

QString TFrmPrincipalSP::startUpCaption() const
{
    const QString updater = db::pathrules::fileIgnoringCase(m_env.programFolder(), QStringLiteral("varelo8.exe"));
    const QFileInfo info(updater);
    if (!info.exists() || info.isDir())
        return defaultCaption();
    const QDateTime changed = info.lastModified();
    return QStringLiteral("QALO 8.0 - MODULO TCE-SP - Atualizado dia ")
           + Date::fromQDate(changed.date()).toText(formatSettings().dateSeparator) + QLatin1Char(' ')
           + changed.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" - Vrs. ") + GetBuildInfo();
}

void TFrmPrincipalSP::startUp()
{
    setWindowTitle(startUpCaption());
    formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");

    // The program folder's own file, not a per-user copy.
    const db::IniFile qalo(db::SettingsPaths(m_env).programFolderSettingsFile());
    m_ano = db::QaloInstallation(qalo, QString()).ano();
    m_serverFolder = qalo.readString(qaloSection, u"Diretorio_Servidor", QString());
    tsParametros->setDownloadSite(
        qalo.readString(SpreadsheetDownload::settingSection(), SpreadsheetDownload::settingKey(), QString()));

    bool found = false;
    try {
        found = m_services.testDatabase
                && m_services.testDatabase(db::QaloInstallation::nomeBanco(m_ano), QStringLiteral("D"));
    } catch (...) {
        // A folder that cannot be computed is as good as a missing database: the failure is
        // shown, then the program ends like below.
        UnhandledFailures::report(std::current_exception());
        found = false;
    }
    if (!found) {
        m_desktop.messageBoxes->showMessage(
            QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."),
            QStringLiteral("Erro na Base de Dados"), MessageIcon::Error, MessageButtons::Ok);
        if (m_services.endApplication)
            m_services.endApplication();
        else
            endApplicationLater();
        close();
        return;
    }

    m_monthNames.clear();
    for (int mes = 1; mes <= 12; ++mes)
        m_monthNames += nomeMes(mes);

    datePanel->setText(
        QLocale(QLocale::Portuguese, QLocale::Brazil).toString(QDate::currentDate(), QLocale::LongFormat));
    yearPanel->setText(m_ano);
    m_startedUp = true;

    try {
        if (m_services.connectDatabase)
            m_services.connectDatabase(*m_windowHost);
    } catch (...) {
        UnhandledFailures::report(std::current_exception());
    }
}

// ---------------------------------------------------------------------------------------------
// Window events

void TFrmPrincipalSP::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show: coming back from a minimised state is no new start.
    if (m_shownOnce || !m_startedUp)
        return;
    m_shownOnce = true;
    try {
        readParamIni();
        m_paramIniRead = true;
    } catch (...) {
        UnhandledFailures::report(std::current_exception());
    }
    showPage(tsAnexos, true);
}

void TFrmPrincipalSP::closeEvent(QCloseEvent *event)
{
    // A run off the window's thread is stopped only when the clerk agrees; it unwinds (nothing is
    // written) before the window goes.
    if (m_commands.runningInBackground()) {
        if (m_desktop.messageBoxes->showMessage(MensagemSairDuranteExecucao(), QStringLiteral("Atenção"),
                                                MessageIcon::Question, MessageButtons::YesNo)
            != MessageAnswer::Yes) {
            event->ignore();
            return;
        }
        m_commands.stopAndWait();
    }
    // A command in progress uses the window's controls; it ends first.
    if (m_commands.running()) {
        event->ignore();
        return;
    }
    // Only settings that were read this run are written back: otherwise the layout's defaults
    // would overwrite what the clerk saved for this entity.
    if (m_startedUp && m_paramIniRead) {
        try {
            writeParamIni();
        } catch (...) {
            // The clerk is told, and the window still closes: a settings file that cannot be
            // written must not keep the program from ending.
            UnhandledFailures::report(std::current_exception());
        }
    }
    event->accept();
}

void TFrmPrincipalSP::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Keys typed in a field reach the window too; only the window's own Esc closes it.
        const QWidget *focused = focusWidget();
        if (focused == nullptr || focused == this)
            close();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TFrmPrincipalSP::showPage(QWidget *page, bool monthGroupVisible)
{
    PageControl1->setCurrentWidget(page);
    GroupBox1->setVisible(monthGroupVisible);
    QPushButton *button = page == tsParametros ? SpeedButton2
                          : page == tsAnexos   ? SpeedButton4
                          : page == tsSISOCP   ? SpeedButton5
                          : page == tsSISADI   ? SpeedButton7
                                               : SpeedButton11;
    button->setChecked(true);
}

// ---------------------------------------------------------------------------------------------
// Param.ini

void TFrmPrincipalSP::readParamIni()
{
    const QString section = db::QaloInstallation::secaoDaEntidade(m_pageContext->readEntity().cgc);
    const db::IniFile ini(paramIniPath());
    tsParametros->readSettings(ini, section);
    tsSISOCP->readSettings(ini, section);
    tsSISADI->readSettings(ini, section);
    // The SIOPS entry stays hidden unless the entity's settings ask for it ("SIOPS=1").
    const bool siops = ini.readString(section, u"SIOPS", QStringLiteral("0")) == QLatin1String("1");
    SpeedButton11->setVisible(siops);
    SpeedButton11->setEnabled(siops);
}

void TFrmPrincipalSP::writeParamIni()
{
    const QString section = db::QaloInstallation::secaoDaEntidade(m_pageContext->readEntity().cgc);
    db::IniFile ini(paramIniPath());
    // In the file's order: the spreadsheet, then SisOCP, then SisADI.
    tsParametros->writeSettings(ini, section);
    tsSISOCP->writeSettings(ini, section);
    tsSISADI->writeSettings(ini, section);
}

} // namespace vediv::shell
