#include "shell/SIOPSPage.h"

#include "core/Exceptions.h"
#include "shell/PageControls.h"
#include "shell/PathFieldDefaults.h"
#include "shell/TFParam.h"
#include "shell/UnhandledFailures.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vediv::shell {

using namespace pagecontrols;

SIOPSPage::SIOPSPage(const MainWindowPageContext &context)
    : MainWindowPage(context, QStringLiteral("tsSIOPS"),
                     QStringLiteral("  SIOPS - Sistema de Informações sobre Orçamentos Públicos em Saúde"))
{
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(instructionLabel(instructionText(QStringLiteral("SISOCP"), true)));
    Edit1 = lineEdit(QStringLiteral("Edit1"), PathFieldDefaults::forEnvironment(context.environment).siopsFolder);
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

    connect(SpeedButton10, &QPushButton::clicked, this, &SIOPSPage::generateRequested);
    setColumn(layout);
}

void SIOPSPage::BtnAbreClick()
{
    if (const std::optional<QString> folder = pickFolder())
        Edit1->setText(fileInFolder(*folder, QString()));
}

void SIOPSPage::BtnCadClick()
{
    if (!context().services.mainConnection)
        throw EDatabaseError(QStringLiteral("O banco de dados não está conectado. Feche o programa e abra-o de novo."));
    TFParam::Executar(&context().window, context().services.mainConnection(), *context().desktop.messageBoxes,
                      [](std::exception_ptr failure) { UnhandledFailures::report(failure); });
}

} // namespace vediv::shell
