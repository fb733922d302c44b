#include "shell/SisOCPPage.h"

#include "controls/TEvNumEdit.h"
#include "db/IniFile.h"
#include "services/YearDatabase.h"
#include "shell/MainWindowCommandHost.h"
#include "shell/PageControls.h"
#include "shell/PathFieldDefaults.h"
#include "sisocp/GerarSisOCPCommand.h"

#include <memory>

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vediv::shell {

using namespace pagecontrols;

SisOCPPage::SisOCPPage(const MainWindowPageContext &context)
    : MainWindowPage(context, QStringLiteral("tsSISOCP"), QStringLiteral("  SISOCP - ORDEM CRONOLÓGICA DE PAGAMENTO"))
{
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(instructionLabel(instructionText(QStringLiteral("SISOCP"), false)));
    edDirSISOCP =
        lineEdit(QStringLiteral("edDirSISOCP"), PathFieldDefaults::forEnvironment(context.environment).sisocpFile);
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
    GA1 = runWaitPanel(QStringLiteral("GA1"));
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
    setColumn(layout);

    m_host = std::make_unique<MainWindowCommandHost>(context.window, *context.desktop.messageBoxes, GA1, ProgressBar1);
    m_host->mapInput(CommandInput::OutputPath, edDirSISOCP);
    m_host->mapInput(CommandInput::Semester, cbSemestre);
    m_host->mapInput(CommandInput::Amount, edtAcima);
    edtAcima->setOnAmbiguous([this](controls::TEvNumEdit &) { warnAmbiguousAmount(); });
}

SisOCPPage::~SisOCPPage() = default;

void SisOCPPage::readSettings(const db::IniFile &ini, const QString &section)
{
    const QString sisocpDiretorio = ini.readString(section, u"SISOCP_Diretorio");
    if (!sisocpDiretorio.isEmpty())
        edDirSISOCP->setText(sisocpDiretorio);
}

void SisOCPPage::writeSettings(db::IniFile &ini, const QString &section) const
{
    ini.writeString(section, QStringLiteral("SISOCP_Diretorio"), edDirSISOCP->text());
}

void SisOCPPage::sbClick()
{
    if (const std::optional<QString> folder = pickFolder())
        edDirSISOCP->setText(fileInFolder(*folder, QStringLiteral("Imp_QALO.txt")));
}

sisocp::Semestre SisOCPPage::semester() const
{
    // The list takes typing: what counts is the item the text names, as the list completes it.
    const QString typed = cbSemestre->currentText();
    if (typed.isEmpty())
        return sisocp::Semestre::Nenhum;
    int index = cbSemestre->currentIndex();
    if (index < 0 || cbSemestre->itemText(index) != typed)
        index = cbSemestre->findText(typed, Qt::MatchFixedString);
    // The list's items: "1º Semestre", "2º Semestre".
    switch (index) {
    case 0:
        return sisocp::Semestre::Primeiro;
    case 1:
        return sisocp::Semestre::Segundo;
    default:
        return sisocp::Semestre::Nenhum;
    }
}

void SisOCPPage::warnAboutAmount(const QString &message)
{
    context().desktop.messageBoxes->showMessage(message, QStringLiteral("Atenção"), MessageIcon::Warning,
                                                MessageButtons::Ok);
}

void SisOCPPage::warnAmbiguousAmount()
{
    // The command's own words for what the clerk typed ("80.000") or pasted ("12.5", whose point separates no
    // thousands): the field refused to guess either.
    warnAboutAmount(sisocp::GerarSisOCPCommand::MensagemValorAmbiguo(edtAcima->ambiguousText()));
}

std::optional<Money> SisOCPPage::thresholdAmount()
{
    // Enter reaches the window's default button without leaving the field: the field's own refusal
    // has not run yet.
    if (edtAcima->isAmbiguous()) {
        edtAcima->setFocus();
        edtAcima->refuseIfAmbiguous();
        return std::nullopt;
    }
    // The amount as typed, exact: 80000,01 reaches the query as 80000.01.
    const Leitura<Money> amount = sisocp::GerarSisOCPCommand::LerValorCorte(edtAcima->text());
    if (!amount.Aceita()) {
        warnAboutAmount(amount.Motivo());
        edtAcima->setFocus();
        return std::nullopt;
    }
    return amount.Valor();
}

std::optional<SisOCPPage::PeriodInputs> SisOCPPage::periodInputs()
{
    PeriodInputs period;
    period.semestre = semester();
    period.exercicio = Exercicio(context().budgetYear());
    const std::optional<Money> valorCorte = thresholdAmount();
    if (!valorCorte)
        return std::nullopt;
    period.valorCorte = *valorCorte;
    return period;
}

void SisOCPPage::GerarSisOCPClick()
{
    const std::optional<PeriodInputs> period = periodInputs();
    if (!period)
        return;
    sisocp::GerarSisOCPCommand::Inputs inputs;
    inputs.semestre = period->semestre;
    inputs.exercicio = period->exercicio;
    inputs.valorCorte = period->valorCorte;
    inputs.caminhoArquivo = edDirSISOCP->text();

    const auto loadEntity = [this] { return services::YearDatabase::sisocpEntity(context().readEntity()); };
    const auto createRules = [this]() -> std::unique_ptr<ordemcronologica::IOrdemCronologicaService> {
        return context().services.createRulesService ? context().services.createRulesService() : nullptr;
    };
    const auto createSisOCP = [this]() -> std::unique_ptr<sisocp::ISisOCPService> {
        return context().services.createSisOCPService ? context().services.createSisOCPService() : nullptr;
    };
    // The run's database and file work goes off the window's thread; its boxes come back to it.
    runInBackground(*m_host, [this, inputs, loadEntity, createRules, createSisOCP] {
        sisocp::GerarSisOCPCommand command(*m_host, loadEntity, createRules, createSisOCP);
        command.run(inputs);
    });
}

void SisOCPPage::VerificarSisOCPClick()
{
    const std::optional<PeriodInputs> period = periodInputs();
    if (!period)
        return;
    sisocp::VerificarSisOCPCommand::Inputs inputs;
    inputs.semestre = period->semestre;
    inputs.exercicio = period->exercicio;
    inputs.valorCorte = period->valorCorte;
    const auto list = std::make_shared<std::optional<Pendencias>>();
    runInBackground(
        *m_host,
        [this, inputs, list] {
            sisocp::VerificarSisOCPCommand command(*m_host, context().services.verificarSisOCP);
            *list = command.run(inputs);
        },
        [this, list] {
            if (*list)
                showPendencias(QStringLiteral("Verificação do SisOCP"), **list);
        });
}

} // namespace vediv::shell
