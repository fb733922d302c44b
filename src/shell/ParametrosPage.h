#pragma once

#include "shell/MainWindowPage.h"

class QLineEdit;
class QToolButton;

namespace vediv::db {
class IniFile;
}

namespace vediv::shell {

class LinkLabel;
class RadioGroup;

// The "Parâmetros" page (tsParametros): the advances spreadsheet of Annex I, whether Annex I
// clears it, and the link that downloads an empty one.
class ParametrosPage : public MainWindowPage
{
    Q_OBJECT

public:
    explicit ParametrosPage(const MainWindowPageContext &context);

    // The path in edPlanAD, as typed.
    QString spreadsheetPath() const;
    // True when rgLimpar is on "Limpar Planilha".
    bool clearSpreadsheet() const;

    // The site of the spreadsheet download as configured (see SpreadsheetDownload).
    const QString &downloadSite() const { return m_downloadSite; }
    void setDownloadSite(const QString &site) { m_downloadSite = site; }

    // The page's keys of the entity's Param.ini section: "Caminho_Planilha" and "Limpar_Planilha".
    void readSettings(const db::IniFile &ini, const QString &section);
    void writeSettings(db::IniFile &ini, const QString &section) const;

private:
    void BtnCamClick();
    void Label5Click();

    QString m_downloadSite;

    QLineEdit *edPlanAD = nullptr;
    QToolButton *BtnCam = nullptr;
    RadioGroup *rgLimpar = nullptr;
    LinkLabel *Label5 = nullptr;
};

} // namespace vediv::shell
