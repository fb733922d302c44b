#include "shell/TFrmPrincipalSP.h"

#include "core/Date.h"
#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "controls/TEvFocusColor.h"
#include "controls/TEvNumEdit.h"
#include "controls/TEvXPStyle.h"
#include "core/Money.h"
#include "db/IniFile.h"
#include "db/PathRules.h"
#include "db/SettingsPaths.h"
#include "services/YearDatabase.h"
#include "shell/AnexoIPreview.h"
#include "shell/BannerWidget.h"
#include "shell/DesktopUrlOpener.h"
#include "shell/GroupBar.h"
#include "shell/LinkLabel.h"
#include "shell/MainWindowCommandHost.h"
#include "shell/MenuGroup.h"
#include "shell/PathFieldDefaults.h"
#include "shell/QtFilePickers.h"
#include "shell/QtMessageBoxes.h"
#include "shell/RadioGroup.h"
#include "shell/ReportListView.h"
#include "shell/ShellPictures.h"
#include "shell/SpreadsheetDownload.h"
#include "shell/TFrmAguarde.h"
#include "shell/TFParam.h"
#include "shell/TFrmPendencias.h"
#include "shell/UnhandledFailures.h"
#include "sisadi/VerificarEmpenhoComErroCommand.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

// Outside every namespace, as Qt's resource registration requires; the window's style sheet is
// compiled into this static library.
static void initShellResources()
{
    Q_INIT_RESOURCE(shell);
}

namespace vediv::shell {

namespace {

const QString qaloSection = QStringLiteral("QALO");
const QString foldersDialogTitle = QStringLiteral("Selecione a Pasta onde os Arquivos Serão Gerados");
const QString semesterPrompt = QStringLiteral("  [Informe o Semestre]");
const QString waitText = QStringLiteral("Aguarde Gerando Informações ....");

// The controls that the flat window style leaves alone carry this tag.
constexpr int skipStyleTag = 66;
// Role of the state mark of the Anexos list's rows.
constexpr int stateMarkRole = Qt::UserRole + 1;

QStringList semesterItems()
{
    return {QStringLiteral("1º Semestre"), QStringLiteral("2º Semestre")};
}

QString instructionText(const QString &program, bool breakBeforeProgram)
{
    return QStringLiteral("Informe o \"Nome\" do arquivo e o \"Diretório\" que deseja criar as informações para "
                          "importação")
        + (breakBeforeProgram ? QStringLiteral("\n") : QStringLiteral(" ")) + QStringLiteral("pelo programa ") + program
        + QLatin1Char('.');
}

QLabel *instructionLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setProperty("role", QStringLiteral("instruction"));
    return label;
}

QToolButton *browseButton(const QString &objectName)
{
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setIcon(ShellPictures::folder());
    button->setToolTip(QStringLiteral("Procurar..."));
    button->setFixedSize(30, 26);
    return button;
}

QLineEdit *lineEdit(const QString &objectName, const QString &text = QString())
{
    auto *edit = new QLineEdit(text);
    edit->setObjectName(objectName);
    edit->setMinimumWidth(420);
    return edit;
}

QHBoxLayout *editWithButton(QLineEdit *edit, QToolButton *button)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(edit, 1);
    row->addWidget(button);
    return row;
}

QProgressBar *progressBar(const QString &objectName)
{
    auto *bar = new QProgressBar;
    bar->setObjectName(objectName);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setFixedHeight(14);
    return bar;
}

QPushButton *actionButton(const QString &objectName, const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(objectName);
    button->setProperty("role", QStringLiteral("action"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QFrame *waitPanel(const QString &objectName)
{
    auto *panel = new QFrame;
    panel->setObjectName(objectName);
    panel->setProperty("role", QStringLiteral("wait"));
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(10, 0, 10, 0);
    auto *label = new QLabel(waitText, panel);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    panel->hide();
    return panel;
}

QComboBox *semesterList(const QString &objectName)
{
    auto *list = new QComboBox;
    list->setObjectName(objectName);
    list->setEditable(true);
    // Typing is allowed, but what the clerk types never becomes an item.
    list->setInsertPolicy(QComboBox::NoInsert);
    list->addItems(semesterItems());
    list->setPlaceholderText(semesterPrompt);
    list->lineEdit()->setPlaceholderText(semesterPrompt);
    list->setCurrentIndex(-1);
    list->setMinimumWidth(200);
    return list;
}

// The content of a page: a left-aligned column of a comfortable width.
QWidget *pageColumn(QLayout *layout)
{
    auto *column = new QWidget;
    column->setLayout(layout);
    column->setMinimumWidth(620);
    column->setMaximumWidth(760);
    return column;
}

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
        m_desktop.messageBoxes = std::make_shared<QtMessageBoxes>();
    if (!m_desktop.filePickers)
        m_desktop.filePickers = std::make_shared<QtFilePickers>();
    if (!m_desktop.urlOpener)
        m_desktop.urlOpener = std::make_shared<DesktopUrlOpener>();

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
    PageControl1->addWidget(buildParametrosPage());
    PageControl1->addWidget(buildAnexosPage());
    PageControl1->addWidget(buildSisOCPPage());
    PageControl1->addWidget(buildSisADIPage());
    PageControl1->addWidget(buildSIOPSPage());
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

    m_windowHost = std::make_unique<MainWindowCommandHost>(*this, *m_desktop.messageBoxes, nullptr, nullptr);
    m_sisocpHost = std::make_unique<MainWindowCommandHost>(*this, *m_desktop.messageBoxes, GA1, ProgressBar1);
    m_sisadiHost = std::make_unique<MainWindowCommandHost>(*this, *m_desktop.messageBoxes, nullptr, ProgressBar2);

    setWindowState(Qt::WindowMaximized);
    startUp();
}

TFrmPrincipalSP::~TFrmPrincipalSP() = default;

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
    // No separator is added: "Diretorio_Servidor" is kept with its final one.
    return m_serverFolder + QStringLiteral("Param.ini");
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
    cbMesRef->addItems({QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
                        QStringLiteral("04 - Abril"), QStringLiteral("05 - Maio"), QStringLiteral("06 - Junho"),
                        QStringLiteral("07 - Julho"), QStringLiteral("08 - Agosto"), QStringLiteral("09 - Setembro"),
                        QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"),
                        QStringLiteral("12 - Dezembro")});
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

QWidget *TFrmPrincipalSP::buildPage(const QString &objectName, const QString &title, QWidget *content)
{
    auto *page = new QWidget;
    page->setObjectName(objectName);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *band = new QLabel(title, page);
    band->setObjectName(objectName + QStringLiteral("Title"));
    band->setProperty("role", QStringLiteral("pageTitle"));
    band->setTextFormat(Qt::PlainText);
    layout->addWidget(band);
    auto *area = new QHBoxLayout;
    area->setContentsMargins(24, 20, 24, 16);
    area->addWidget(content, 0, Qt::AlignTop);
    area->addStretch(1);
    layout->addLayout(area, 1);
    return page;
}

QWidget *TFrmPrincipalSP::buildParametrosPage()
{
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("Planilha de Adiantamentos:")));
    edPlanAD = lineEdit(QStringLiteral("edPlanAD"));
    BtnCam = browseButton(QStringLiteral("BtnCam"));
    layout->addLayout(editWithButton(edPlanAD, BtnCam));
    layout->addSpacing(6);

    rgLimpar = new RadioGroup(QStringLiteral(" Opção de Exportação: "),
                              {QStringLiteral("Limpar Planilha"), QStringLiteral("Acumulativa")});
    rgLimpar->setObjectName(QStringLiteral("rgLimpar"));
    rgLimpar->setItemIndex(0);
    rgLimpar->setFixedWidth(260);
    layout->addWidget(rgLimpar);
    layout->addSpacing(10);

    auto *download = new QHBoxLayout;
    download->setSpacing(4);
    download->addWidget(new QLabel(QStringLiteral("Para fazer o download da planilha clique")));
    Label5 = new LinkLabel(QStringLiteral("aqui."));
    Label5->setObjectName(QStringLiteral("Label5"));
    download->addWidget(Label5);
    download->addStretch(1);
    layout->addLayout(download);
    auto *internet = new QLabel(QStringLiteral("(Seu computador deve estar conectado à Internet)"));
    internet->setProperty("role", QStringLiteral("note"));
    layout->addWidget(internet);

    connect(BtnCam, &QToolButton::clicked, this, [this] { runCommand([this] { BtnCamClick(); }); });
    connect(Label5, &LinkLabel::clicked, this, [this] { runCommand([this] { Label5Click(); }); });
    tsParametros = buildPage(QStringLiteral("tsParametros"), QStringLiteral("  Parâmetros"), pageColumn(layout));
    return tsParametros;
}

QWidget *TFrmPrincipalSP::buildAnexosPage()
{
    ListView1 = new ReportListView;
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QStringLiteral("ANEXOS"), QStringLiteral("DEMONSTRATIVO")});
    ListView1->setIconSize(QSize(32, 32));
    ListView1->header()->resizeSection(0, 150);
    ListView1->header()->resizeSection(1, 350);
    const QIcon sheet = ShellPictures::annexSheet();
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("ANEXO I"), QStringLiteral("Adiantamentos")},
        {QStringLiteral("ANEXO II"), QStringLiteral("Balancete Financeiro (Imprima pelo módulo contas)")}};
    for (const auto &[annex, report] : rows) {
        auto *item = new QTreeWidgetItem(ListView1, {annex, report});
        item->setIcon(0, sheet);
        item->setData(0, stateMarkRole, false);
    }
    // About the two columns wide; the header's own background fills the pixels left beside them.
    ListView1->setFixedWidth(150 + 350 + 4);
    ListView1->setMinimumHeight(220);
    connect(ListView1, &ReportListView::listClicked, this, [this] { runCommand([this] { ListView1Click(); }); });

    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListView1);
    tsAnexos = buildPage(QStringLiteral("tsAnexos"), QStringLiteral("  SISADI - Sistema de Adiantamentos"),
                         pageColumn(layout));
    return tsAnexos;
}

QWidget *TFrmPrincipalSP::buildSisOCPPage()
{
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(instructionLabel(instructionText(QStringLiteral("SISOCP"), false)));
    edDirSISOCP = lineEdit(QStringLiteral("edDirSISOCP"), PathFieldDefaults::forEnvironment(m_env).sisocpFile);
    sb = browseButton(QStringLiteral("sb"));
    layout->addLayout(editWithButton(edDirSISOCP, sb));

    auto *parameters = new QGroupBox(QStringLiteral("| PARÂMETROS |"));
    parameters->setObjectName(QStringLiteral("GroupBoxParametros"));
    auto *grid = new QGridLayout(parameters);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->addWidget(new QLabel(QStringLiteral("Semestre:")), 0, 0);
    cbSemestre = semesterList(QStringLiteral("cbSemestre"));
    grid->addWidget(cbSemestre, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Acima de:")), 1, 0);
    edtAcima = new controls::TEvNumEdit;
    edtAcima->setObjectName(QStringLiteral("edtAcima"));
    edtAcima->setValue(80000.0);
    edtAcima->setMinimumWidth(200);
    grid->addWidget(edtAcima, 1, 1);
    grid->setColumnStretch(2, 1);
    layout->addWidget(parameters);

    ProgressBar1 = progressBar(QStringLiteral("ProgressBar1"));
    layout->addWidget(ProgressBar1);

    // The wait panel shares the button's cell and lies over it while the command runs.
    auto *buttonCell = new QGridLayout;
    buttonCell->setContentsMargins(0, 0, 0, 0);
    SpeedButton6 = actionButton(QStringLiteral("SpeedButton6"), QStringLiteral("Gerar Arquivos"));
    GA1 = waitPanel(QStringLiteral("GA1"));
    SpeedButton6->setFixedSize(300, 36);
    GA1->setFixedSize(300, 36);
    buttonCell->addWidget(SpeedButton6, 0, 0);
    buttonCell->addWidget(GA1, 0, 0);
    btnVerificarSisOCP = actionButton(QStringLiteral("btnVerificarSisOCP"), QStringLiteral("&Verificar"));
    btnVerificarSisOCP->setFixedSize(160, 36);
    buttonCell->addWidget(btnVerificarSisOCP, 0, 1);
    buttonCell->setColumnStretch(2, 1);
    layout->addLayout(buttonCell);

    connect(SpeedButton6, &QPushButton::clicked, this, [this] { runCommand([this] { GerarSisOCPClick(); }); });
    connect(btnVerificarSisOCP, &QPushButton::clicked, this,
            [this] { runCommand([this] { VerificarSisOCPClick(); }); });
    connect(sb, &QToolButton::clicked, this, [this] { runCommand([this] { sbClick(); }); });
    tsSISOCP = buildPage(QStringLiteral("tsSISOCP"), QStringLiteral("  SISOCP - ORDEM CRONOLÓGICA DE PAGAMENTO"),
                         pageColumn(layout));
    return tsSISOCP;
}

QWidget *TFrmPrincipalSP::buildSisADIPage()
{
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(instructionLabel(instructionText(QStringLiteral("SISADI"), false)));
    edDirSisadi = lineEdit(QStringLiteral("edDirSisadi"), PathFieldDefaults::forEnvironment(m_env).sisadiFile);
    BtnCamSISADI = browseButton(QStringLiteral("BtnCamSISADI"));
    layout->addLayout(editWithButton(edDirSisadi, BtnCamSISADI));

    auto *names = new QGridLayout;
    names->setHorizontalSpacing(12);
    names->setVerticalSpacing(8);
    names->addWidget(new QLabel(QStringLiteral("Elaborador:")), 0, 0);
    edElaborador = lineEdit(QStringLiteral("edElaborador"));
    names->addWidget(edElaborador, 0, 1);
    names->addWidget(new QLabel(QStringLiteral("Responsável:")), 1, 0);
    edResponsavel = lineEdit(QStringLiteral("edResponsavel"));
    names->addWidget(edResponsavel, 1, 1);
    layout->addLayout(names);

    ProgressBar2 = progressBar(QStringLiteral("ProgressBar2"));
    layout->addWidget(ProgressBar2);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    SpeedButton8 = actionButton(QStringLiteral("SpeedButton8"), QStringLiteral("&Gerar Arquivos"));
    SpeedButton9 = actionButton(QStringLiteral("SpeedButton9"), QStringLiteral("&Verifica Empenho com Erro"));
    SpeedButton8->setMinimumSize(200, 36);
    SpeedButton9->setMinimumSize(230, 36);
    buttons->addWidget(SpeedButton8);
    buttons->addWidget(SpeedButton9);
    btnVerificarSisADI = actionButton(QStringLiteral("btnVerificarSisADI"), QStringLiteral("Verificar"));
    btnVerificarSisADI->setMinimumSize(160, 36);
    buttons->addWidget(btnVerificarSisADI);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(BtnCamSISADI, &QToolButton::clicked, this, [this] { runCommand([this] { BtnCamSISADIClick(); }); });
    connect(SpeedButton8, &QPushButton::clicked, this, [this] { runCommand([this] { SpeedButton8Click(); }); });
    connect(SpeedButton9, &QPushButton::clicked, this, [this] { runCommand([this] { SpeedButton9Click(); }); });
    connect(btnVerificarSisADI, &QPushButton::clicked, this,
            [this] { runCommand([this] { VerificarSisADIClick(); }); });
    tsSISADI = buildPage(QStringLiteral("tsSISADI"), QStringLiteral("  SISADI - Sistema de Adiantamentos"),
                         pageColumn(layout));
    return tsSISADI;
}

QWidget *TFrmPrincipalSP::buildSIOPSPage()
{
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(instructionLabel(instructionText(QStringLiteral("SISOCP"), true)));
    Edit1 = lineEdit(QStringLiteral("Edit1"), PathFieldDefaults::forEnvironment(m_env).siopsFolder);
    BtnAbre = browseButton(QStringLiteral("BtnAbre"));
    auto *pathRow = editWithButton(Edit1, BtnAbre);
    BtnCad = actionButton(QStringLiteral("BtnCad"), QStringLiteral("Dados Cadastrais"));
    pathRow->addWidget(BtnCad);
    connect(BtnAbre, &QToolButton::clicked, this, [this] { runCommand([this] { BtnAbreClick(); }); });
    connect(BtnCad, &QPushButton::clicked, this, [this] { runCommand([this] { BtnCadClick(); }); });
    layout->addLayout(pathRow);
    ComboBox1 = semesterList(QStringLiteral("ComboBox1"));
    auto *semesterRow = new QHBoxLayout;
    semesterRow->addWidget(ComboBox1);
    semesterRow->addStretch(1);
    layout->addLayout(semesterRow);
    ProgressBar3 = progressBar(QStringLiteral("ProgressBar3"));
    layout->addWidget(ProgressBar3);
    auto *buttonRow = new QHBoxLayout;
    SpeedButton10 = actionButton(QStringLiteral("SpeedButton10"), QStringLiteral("Gerar Arquivos"));
    SpeedButton10->setFixedSize(300, 36);
    buttonRow->addWidget(SpeedButton10);
    siopsWaitBox = waitPanel(QStringLiteral("siopsWaitBox"));
    buttonRow->addWidget(siopsWaitBox);
    buttonRow->addStretch(1);
    layout->addLayout(buttonRow);

    // Bound to the SisOCP command, which reads the SisOCP page's inputs.
    connect(SpeedButton10, &QPushButton::clicked, this, [this] { runCommand([this] { GerarSisOCPClick(); }); });
    tsSIOPS = buildPage(QStringLiteral("tsSIOPS"),
                        QStringLiteral("  SIOPS - Sistema de Informações sobre Orçamentos Públicos em Saúde"),
                        pageColumn(layout));
    return tsSIOPS;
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
    m_ano = qalo.readString(qaloSection, u"ano", QString());
    m_serverFolder = qalo.readString(qaloSection, u"Diretorio_Servidor", QString());
    m_downloadSite =
        qalo.readString(SpreadsheetDownload::settingSection(), SpreadsheetDownload::settingKey(), QString());

    bool found = false;
    try {
        found = m_services.testDatabase
            && m_services.testDatabase(QStringLiteral("QALO") + m_ano + QStringLiteral(".FDB"), QStringLiteral("D"));
    } catch (...) {
        // A folder that cannot be computed is as good as a missing database: the failure is
        // shown, then the program ends like below.
        UnhandledFailures::report(std::current_exception());
        found = false;
    }
    if (!found) {
        m_desktop.messageBoxes->showMessage(
            this, QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."),
            QStringLiteral("Erro na Base de Dados"), MessageIcon::Error, MessageButtons::Ok);
        if (m_services.endApplication)
            m_services.endApplication();
        else
            endApplicationLater();
        close();
        return;
    }

    m_monthNames = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                    QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
                    QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                    QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};

    datePanel->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(QDate::currentDate(), QLocale::LongFormat));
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
    // A command in progress uses the window's controls; it ends first.
    if (m_commandRunning) {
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
        : page == tsAnexos                     ? SpeedButton4
        : page == tsSISOCP                     ? SpeedButton5
        : page == tsSISADI                     ? SpeedButton7
                                               : SpeedButton11;
    button->setChecked(true);
}

template <typename Command>
void TFrmPrincipalSP::runCommand(Command &&command)
{
    if (m_commandRunning)
        return;
    m_commandRunning = true;
    try {
        command();
    } catch (...) {
        m_commandRunning = false;
        UnhandledFailures::report(std::current_exception());
        return;
    }
    m_commandRunning = false;
}

// ---------------------------------------------------------------------------------------------
// Param.ini

db::EntityValues TFrmPrincipalSP::readEntity()
{
    if (!m_services.readEntity)
        throw EDatabaseError(
            QStringLiteral("Não foi possível ler o cadastro da entidade (CADCLI): o banco de dados não está conectado."));
    return m_services.readEntity();
}

void TFrmPrincipalSP::readParamIni()
{
    const QString section = QStringLiteral("VEDIV-") + readEntity().cgc;
    const db::IniFile ini(paramIniPath());
    const auto read = [&](const char16_t *key, const QString &defaultValue = QString()) {
        return ini.readString(section, QStringView(key), defaultValue);
    };
    const QString caminhoPlanilha = read(u"Caminho_Planilha");
    const QString limparPlanilha = read(u"Limpar_Planilha", QStringLiteral("0"));
    const QString sisocpDiretorio = read(u"SISOCP_Diretorio");
    const QString sisadiDiretorio = read(u"SISADI_Diretorio");
    const QString sisadiElaborador = read(u"SISADI_Elaborador");
    const QString sisadiResponsavel = read(u"SISADI_Responsavel");

    const auto fill = [](QLineEdit *edit, const QString &value) {
        if (!value.isEmpty())
            edit->setText(value);
    };
    fill(edPlanAD, caminhoPlanilha);
    fill(edDirSISOCP, sisocpDiretorio);
    fill(edDirSisadi, sisadiDiretorio);
    fill(edElaborador, sisadiElaborador);
    fill(edResponsavel, sisadiResponsavel);
    // "0", "1" or "01": a part of "01" names the item; anything else keeps the choice.
    if (!limparPlanilha.isEmpty() && QStringLiteral("01").contains(limparPlanilha))
        rgLimpar->setItemIndex(limparPlanilha.toInt());
    // The SIOPS entry stays hidden unless the entity's settings ask for it ("SIOPS=1").
    const bool siops = read(u"SIOPS", QStringLiteral("0")) == QLatin1String("1");
    SpeedButton11->setVisible(siops);
    SpeedButton11->setEnabled(siops);
}

void TFrmPrincipalSP::writeParamIni()
{
    const QString section = QStringLiteral("VEDIV-") + readEntity().cgc;
    db::IniFile ini(paramIniPath());
    ini.writeString(section, QStringLiteral("Caminho_Planilha"), edPlanAD->text());
    ini.writeString(section, QStringLiteral("Limpar_Planilha"), QString::number(rgLimpar->itemIndex()));
    ini.writeString(section, QStringLiteral("SISOCP_Diretorio"), edDirSISOCP->text());
    ini.writeString(section, QStringLiteral("SISADI_Diretorio"), edDirSisadi->text());
    ini.writeString(section, QStringLiteral("SISADI_Elaborador"), edElaborador->text());
    ini.writeString(section, QStringLiteral("SISADI_Responsavel"), edResponsavel->text());
}

// ---------------------------------------------------------------------------------------------
// Page events

QString TFrmPrincipalSP::fileInFolder(const QString &folder, const QString &fileName) const
{
    // A root folder ("C:\", "/") already ends with its separator.
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + fileName;
    return folder + m_env.separator + fileName;
}

std::optional<QString> TFrmPrincipalSP::pickFolder()
{
    return m_desktop.filePickers->pickFolder(this, foldersDialogTitle);
}

void TFrmPrincipalSP::BtnCamClick()
{
    const std::optional<QString> file = m_desktop.filePickers->pickFile(
        this, QStringLiteral("Selecionar Planilha"), QStringLiteral("Planilha do Excel (*.XLS *.xls)"),
        PathFieldDefaults::forEnvironment(m_env).spreadsheetFolder);
    if (file)
        edPlanAD->setText(*file);
}

void TFrmPrincipalSP::sbClick()
{
    if (const std::optional<QString> folder = pickFolder())
        edDirSISOCP->setText(fileInFolder(*folder, QStringLiteral("Imp_QALO.txt")));
}

void TFrmPrincipalSP::BtnCamSISADIClick()
{
    if (const std::optional<QString> folder = pickFolder())
        edDirSisadi->setText(fileInFolder(*folder, QStringLiteral("SisAdi_QALO.txt")));
}

void TFrmPrincipalSP::BtnAbreClick()
{
    if (const std::optional<QString> folder = pickFolder())
        Edit1->setText(fileInFolder(*folder, QString()));
}

void TFrmPrincipalSP::BtnCadClick()
{
    if (!m_services.mainConnection)
        throw EDatabaseError(QStringLiteral("O banco de dados não está conectado. Feche o programa e abra-o de novo."));
    TFParam::Executar(this, m_services.mainConnection(), *m_desktop.messageBoxes,
                      [](std::exception_ptr failure) { UnhandledFailures::report(failure); });
}

void TFrmPrincipalSP::Label5Click()
{
    const QUrl address = SpreadsheetDownload::address(m_downloadSite);
    if (!m_desktop.urlOpener->openUrl(address)) {
        m_desktop.messageBoxes->showMessage(
            this,
            QStringLiteral("Não foi possível abrir o navegador. Para baixar a planilha, acesse o endereço:\r")
                + address.toString(),
            QStringLiteral("Atenção"), MessageIcon::Information, MessageButtons::Ok);
    }
}

void TFrmPrincipalSP::ListView1Click()
{
    if (cbMesRef->currentIndex() < 0) {
        m_desktop.messageBoxes->showMessage(this, QStringLiteral("Escolha o Mês de Referência !"),
                                            QStringLiteral("Atenção"), MessageIcon::Information,
                                            MessageButtons::Ok);
        return;
    }
    QTreeWidgetItem *row = ListView1->selectedRow();
    if (!row)
        return;
    const int index = ListView1->indexOfTopLevelItem(row);
    if (index == 0) {
        AnnexIRequest request;
        request.month = cbMesRef->currentIndex() + 1;
        const QString spreadsheet = edPlanAD->text().trimmed();
        if (!spreadsheet.isEmpty())
            request.spreadsheetPath = spreadsheet;
        request.clearSpreadsheet = rgLimpar->itemIndex() == 0;
        runAnnexI(request);
    } else if (index == 1) {
        m_desktop.messageBoxes->showMessage(
            this, QStringLiteral("Imprima pelo módulo contas no menu \"Relatórios\" - \"Balancete Financeiro\"!"),
            QStringLiteral("Atenção"), MessageIcon::Warning, MessageButtons::Ok);
    }
    row->setData(0, stateMarkRole, true);
    row->setIcon(0, ShellPictures::annexSheetUsed());
}

void TFrmPrincipalSP::runAnnexI(const AnnexIRequest &request)
{
    // The wait window goes away however Annex I ends.
    const auto wait = std::make_unique<TFrmAguarde>(this);
    wait->show();
    wait->repaint();
    if (!m_services.runAnnexI)
        return;
    AnnexIRequest withWindow = request;
    withWindow.host = m_windowHost.get();
    withWindow.showReport = [this, &wait](const sisadi::TAnexoIRelatorioDados &dados) {
        // The preview is the clerk's to read and print: no wait window or busy cursor over it.
        wait->hide();
        AnexoIPreview::mostrar(this, dados, *m_desktop.messageBoxes, m_desktop.pickPdfPath);
        wait->show();
        wait->repaint();
    };
    m_services.runAnnexI(withWindow);
}

int TFrmPrincipalSP::semesterIndex() const
{
    // The list takes typing: what counts is the item the text names, as the list completes it.
    const QString typed = cbSemestre->currentText();
    if (typed.isEmpty())
        return -1;
    const int current = cbSemestre->currentIndex();
    if (current >= 0 && cbSemestre->itemText(current) == typed)
        return current;
    return cbSemestre->findText(typed, Qt::MatchFixedString);
}

std::optional<Money> TFrmPrincipalSP::thresholdAmount()
{
    // The amount as typed, exact: 80000,01 reaches the query as 80000.01.
    const std::variant<Money, QString> amount = sisocp::GerarSisOCPCommand::LerValorCorte(edtAcima->text());
    if (const QString *message = std::get_if<QString>(&amount)) {
        m_desktop.messageBoxes->showMessage(this, *message, QStringLiteral("Atenção"), MessageIcon::Warning,
                                            MessageButtons::Ok);
        edtAcima->setFocus();
        return std::nullopt;
    }
    return std::get<Money>(amount);
}

void TFrmPrincipalSP::GerarSisOCPClick()
{
    sisocp::GerarSisOCPCommand::Inputs inputs;
    inputs.semestreIndex = semesterIndex();
    inputs.anoTexto = yearPanel->text();
    const std::optional<Money> valorCorte = thresholdAmount();
    if (!valorCorte)
        return;
    inputs.valorCorte = *valorCorte;
    inputs.caminhoArquivo = edDirSISOCP->text();

    const auto loadEntity = [this] { return services::YearDatabase::sisocpEntity(readEntity()); };
    const auto createRules = [this]() -> std::unique_ptr<sisocp::IOrdemCronologicaService> {
        return m_services.createRulesService ? m_services.createRulesService() : nullptr;
    };
    const auto createSisOCP = [this]() -> std::unique_ptr<sisocp::ISisOCPService> {
        return m_services.createSisOCPService ? m_services.createSisOCPService() : nullptr;
    };
    sisocp::GerarSisOCPCommand command(*m_sisocpHost, loadEntity, createRules, createSisOCP);
    command.run(inputs);
}

void TFrmPrincipalSP::SpeedButton8Click()
{
    sisadi::GerarSisADICommand::Inputs inputs;
    inputs.caminhoArquivo = edDirSisadi->text();
    inputs.elaborador = edElaborador->text();
    inputs.responsavel = edResponsavel->text();
    inputs.anoTexto = yearPanel->text();

    const auto loadEntity = [this] { return services::YearDatabase::sisadiEntity(readEntity()); };
    const auto createService = [this]() -> std::unique_ptr<sisadi::ISisADIService> {
        return m_services.createSisADIService ? m_services.createSisADIService() : nullptr;
    };
    // Its error list reaches TFrmErro through the message-box seam (QtMessageBoxes::showErrorList).
    sisadi::GerarSisADICommand command(*m_sisadiHost, loadEntity, createService);
    command.run(inputs);
}

void TFrmPrincipalSP::SpeedButton9Click()
{
    // Only boxes and the input dialog: the window's own host.
    sisadi::VerificarEmpenhoComErroCommand command(*m_windowHost);
    command.run(edDirSisadi->text());
}

void TFrmPrincipalSP::VerificarSisOCPClick()
{
    sisocp::VerificarSisOCPCommand::Inputs inputs;
    inputs.semestreIndex = semesterIndex();
    inputs.anoTexto = yearPanel->text();
    const std::optional<Money> valorCorte = thresholdAmount();
    if (!valorCorte)
        return;
    inputs.valorCorte = *valorCorte;
    sisocp::VerificarSisOCPCommand command(*m_sisocpHost, m_services.verificarSisOCP);
    if (const std::optional<Pendencias> list = command.run(inputs))
        showPendencias(QStringLiteral("Verificação do SisOCP"), *list);
}

void TFrmPrincipalSP::VerificarSisADIClick()
{
    const auto loadEntity = [this] { return services::YearDatabase::sisadiEntity(readEntity()); };
    sisadi::VerificarSisADICommand command(*m_sisadiHost, loadEntity, m_services.verificarSisADI);
    sisadi::VerificarSisADICommand::Inputs inputs;
    inputs.anoTexto = yearPanel->text();
    inputs.elaborador = edElaborador->text();
    inputs.responsavel = edResponsavel->text();
    if (const std::optional<Pendencias> list = command.run(inputs))
        showPendencias(QStringLiteral("Verificação do SisADI"), *list);
}

void TFrmPrincipalSP::showPendencias(const QString &title, const Pendencias &list)
{
    // Window-modal without a nested loop: the list stays up beside the page and goes when closed.
    auto *dialog = new TFrmPendencias(this, title, list, *m_desktop.filePickers, *m_desktop.messageBoxes);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace vediv::shell
