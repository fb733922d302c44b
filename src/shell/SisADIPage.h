#pragma once

#include "shell/MainWindowPage.h"
#include "sisadi/GerarSisADICommand.h"

#include <memory>

class QFrame;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace vediv::db {
class IniFile;
}

namespace vediv::shell {

// The "SisADI" page (tsSISADI): the SisADI file's path, who prepared it and who answers for it,
// and the buttons that generate the file, look up a commitment with errors and check beforehand.
class SisADIPage : public MainWindowPage
{
    Q_OBJECT

public:
    explicit SisADIPage(const MainWindowPageContext &context);
    ~SisADIPage() override;

    // The page's keys of the entity's Param.ini section: "SISADI_Diretorio", "SISADI_Elaborador"
    // and "SISADI_Responsavel".
    void readSettings(const db::IniFile &ini, const QString &section);
    void writeSettings(db::IniFile &ini, const QString &section) const;

private:
    void BtnCamSISADIClick();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void VerificarSisADIClick();
    // What both commands of the page read of the entity's record (MEXER, CLNT1).
    sisadi::GerarSisADICommand::Entity entity() const;

    QLineEdit *edDirSisadi = nullptr;
    QToolButton *BtnCamSISADI = nullptr;
    QLineEdit *edElaborador = nullptr;
    QLineEdit *edResponsavel = nullptr;
    QProgressBar *ProgressBar2 = nullptr;
    QPushButton *SpeedButton8 = nullptr;
    // The wait panel over SpeedButton8 while the generation or the check runs, with "Cancelar".
    QFrame *GA2 = nullptr;
    QPushButton *SpeedButton9 = nullptr;
    QPushButton *btnVerificarSisADI = nullptr;

    // The SisADI commands' host: the wait panel GA2 and ProgressBar2.
    std::unique_ptr<MainWindowCommandHost> m_host;
};

} // namespace vediv::shell
