#include "shell/SisADIPage.h"

#include "core/Exercicio.h"
#include "db/IniFile.h"
#include "services/YearDatabase.h"
#include "shell/MainWindowCommandHost.h"
#include "shell/PageControls.h"
#include "shell/PathFieldDefaults.h"
#include "sisadi/VerificarEmpenhoComErroCommand.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace vediv::shell {

using namespace pagecontrols;

SisADIPage::SisADIPage(const MainWindowPageContext &context)
    : MainWindowPage(context, QStringLiteral("tsSISADI"), QStringLiteral("  SISADI - Sistema de Adiantamentos"))
{
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(instructionLabel(instructionText(QStringLiteral("SISADI"), false)));
    edDirSisadi =
        lineEdit(QStringLiteral("edDirSisadi"), PathFieldDefaults::forEnvironment(context.environment).sisadiFile);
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
    // While the generation runs, a wait panel with "Cancelar" lies over the whole row (every button
    // of it waits too): over the first button alone, its text would not fit beside the others.
    auto *row = new QGridLayout;
    row->setContentsMargins(0, 0, 0, 0);
    GA2 = runWaitPanel(QStringLiteral("GA2"));
    GA2->setFixedHeight(36);
    row->addLayout(buttons, 0, 0);
    row->addWidget(GA2, 0, 0);
    layout->addLayout(row);

    connect(BtnCamSISADI, &QToolButton::clicked, this, [this] { runCommand([this] { BtnCamSISADIClick(); }); });
    connect(SpeedButton8, &QPushButton::clicked, this, [this] { runCommand([this] { SpeedButton8Click(); }); });
    connect(SpeedButton9, &QPushButton::clicked, this, [this] { runCommand([this] { SpeedButton9Click(); }); });
    connect(btnVerificarSisADI, &QPushButton::clicked, this,
            [this] { runCommand([this] { VerificarSisADIClick(); }); });
    setColumn(layout);

    m_host = std::make_unique<MainWindowCommandHost>(context.window, *context.desktop.messageBoxes, GA2, ProgressBar2);
    m_host->mapInput(CommandInput::OutputPath, edDirSisadi);
}

SisADIPage::~SisADIPage() = default;

void SisADIPage::readSettings(const db::IniFile &ini, const QString &section)
{
    const auto fill = [&](QLineEdit *edit, QStringView key) {
        const QString value = ini.readString(section, key);
        if (!value.isEmpty())
            edit->setText(value);
    };
    fill(edDirSisadi, u"SISADI_Diretorio");
    fill(edElaborador, u"SISADI_Elaborador");
    fill(edResponsavel, u"SISADI_Responsavel");
}

void SisADIPage::writeSettings(db::IniFile &ini, const QString &section) const
{
    ini.writeString(section, QStringLiteral("SISADI_Diretorio"), edDirSisadi->text());
    ini.writeString(section, QStringLiteral("SISADI_Elaborador"), edElaborador->text());
    ini.writeString(section, QStringLiteral("SISADI_Responsavel"), edResponsavel->text());
}

void SisADIPage::BtnCamSISADIClick()
{
    if (const std::optional<QString> folder = pickFolder())
        edDirSisadi->setText(fileInFolder(*folder, QStringLiteral("SisAdi_QALO.txt")));
}

sisadi::GerarSisADICommand::Entity SisADIPage::entity() const
{
    return services::YearDatabase::sisadiEntity(context().readEntity());
}

void SisADIPage::SpeedButton8Click()
{
    sisadi::GerarSisADICommand::Inputs inputs;
    inputs.caminhoArquivo = edDirSisadi->text();
    inputs.elaborador = edElaborador->text();
    inputs.responsavel = edResponsavel->text();
    inputs.exercicio = Exercicio(context().budgetYear());

    const auto loadEntity = [this] { return entity(); };
    const auto createService = [this]() -> std::unique_ptr<sisadi::ISisADIService> {
        return context().services.createSisADIService ? context().services.createSisADIService() : nullptr;
    };
    // Its error list reaches TFrmErro through the message-box seam (QtMessageBoxes::showErrorList).
    runInBackground(*m_host, [this, inputs, loadEntity, createService] {
        sisadi::GerarSisADICommand command(*m_host, loadEntity, createService);
        command.run(inputs);
    });
}

void SisADIPage::SpeedButton9Click()
{
    // Only boxes and the input dialog: the window's own host.
    sisadi::VerificarEmpenhoComErroCommand command(context().windowHost);
    command.run(edDirSisadi->text());
}

void SisADIPage::VerificarSisADIClick()
{
    const auto loadEntity = [this] { return entity(); };
    sisadi::VerificarSisADICommand::Inputs inputs;
    inputs.exercicio = Exercicio(context().budgetYear());
    inputs.elaborador = edElaborador->text();
    inputs.responsavel = edResponsavel->text();
    const auto list = std::make_shared<std::optional<Pendencias>>();
    runInBackground(
        *m_host,
        [this, inputs, loadEntity, list] {
            sisadi::VerificarSisADICommand command(*m_host, loadEntity, context().services.verificarSisADI);
            *list = command.run(inputs);
        },
        [this, list] {
            if (*list)
                showPendencias(QStringLiteral("Verificação do SisADI"), **list);
        });
}

} // namespace vediv::shell
