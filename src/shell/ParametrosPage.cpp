#include "shell/ParametrosPage.h"

#include "db/IniFile.h"
#include "shell/LinkLabel.h"
#include "shell/PageControls.h"
#include "shell/PathFieldDefaults.h"
#include "shell/RadioGroup.h"
#include "shell/SpreadsheetDownload.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace vediv::shell {

using namespace pagecontrols;

ParametrosPage::ParametrosPage(const MainWindowPageContext &context)
    : MainWindowPage(context, QStringLiteral("tsParametros"), QStringLiteral("  Parâmetros"))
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
    setColumn(layout);
}

QString ParametrosPage::spreadsheetPath() const
{
    return edPlanAD->text();
}

bool ParametrosPage::clearSpreadsheet() const
{
    return rgLimpar->itemIndex() == 0;
}

void ParametrosPage::readSettings(const db::IniFile &ini, const QString &section)
{
    const QString caminhoPlanilha = ini.readString(section, u"Caminho_Planilha");
    const QString limparPlanilha = ini.readString(section, u"Limpar_Planilha", QStringLiteral("0"));
    if (!caminhoPlanilha.isEmpty())
        edPlanAD->setText(caminhoPlanilha);
    // "0", "1" or "01": a part of "01" names the item; anything else keeps the choice.
    if (!limparPlanilha.isEmpty() && QStringLiteral("01").contains(limparPlanilha))
        rgLimpar->setItemIndex(limparPlanilha.toInt());
}

void ParametrosPage::writeSettings(db::IniFile &ini, const QString &section) const
{
    ini.writeString(section, QStringLiteral("Caminho_Planilha"), edPlanAD->text());
    ini.writeString(section, QStringLiteral("Limpar_Planilha"), QString::number(rgLimpar->itemIndex()));
}

void ParametrosPage::BtnCamClick()
{
    const std::optional<QString> file = context().desktop.filePickers->pickFile(
        &context().window, QStringLiteral("Selecionar Planilha"), QStringLiteral("Planilha do Excel (*.XLS *.xls)"),
        PathFieldDefaults::forEnvironment(context().environment).spreadsheetFolder);
    if (file)
        edPlanAD->setText(*file);
}

void ParametrosPage::Label5Click()
{
    const QUrl address = SpreadsheetDownload::address(m_downloadSite);
    if (!context().desktop.urlOpener->openUrl(address)) {
        context().desktop.messageBoxes->showMessage(
            QStringLiteral("Não foi possível abrir o navegador. Para baixar a planilha, acesse o endereço:\r")
                + address.toString(),
            QStringLiteral("Atenção"), MessageIcon::Information, MessageButtons::Ok);
    }
}

} // namespace vediv::shell
