#pragma once

#include "shell/MainWindowPage.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace vediv::shell {

// The "SIOPS" page (tsSIOPS): the SIOPS folder, the entity's registration data and the semester.
// Its "Gerar Arquivos" asks for the SisOCP command, which the window binds to the SisOCP page.
class SIOPSPage : public MainWindowPage
{
    Q_OBJECT

public:
    explicit SIOPSPage(const MainWindowPageContext &context);

signals:
    // SpeedButton10 was clicked.
    void generateRequested();

private:
    void BtnAbreClick();
    void BtnCadClick();

    QLineEdit *Edit1 = nullptr;
    QToolButton *BtnAbre = nullptr;
    QPushButton *BtnCad = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QProgressBar *ProgressBar3 = nullptr;
    QPushButton *SpeedButton10 = nullptr;
    QFrame *siopsWaitBox = nullptr;
};

} // namespace vediv::shell
