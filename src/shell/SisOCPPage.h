#pragma once

#include "core/Exercicio.h"
#include "core/Money.h"
#include "shell/MainWindowPage.h"
#include "sisocp/Semestre.h"

#include <memory>
#include <optional>

class QComboBox;
class QFrame;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace vediv::controls {
class TEvNumEdit;
}

namespace vediv::db {
class IniFile;
}

namespace vediv::shell {

// The "SisOCP" page (tsSISOCP): the SisOCP file's path, the semester and the "Acima de" amount,
// and the buttons that generate the file and check it beforehand.
class SisOCPPage : public MainWindowPage
{
    Q_OBJECT

public:
    explicit SisOCPPage(const MainWindowPageContext &context);
    ~SisOCPPage() override;

    // "Gerar Arquivos": the SisOCP command on this page's inputs, with GA1 and ProgressBar1 as its
    // feedback (the SIOPS page's button runs it too).
    void GerarSisOCPClick();

    // The page's key of the entity's Param.ini section: "SISOCP_Diretorio".
    void readSettings(const db::IniFile &ini, const QString &section);
    void writeSettings(db::IniFile &ini, const QString &section) const;

private:
    // The inputs that generating and checking share.
    struct PeriodInputs
    {
        sisocp::Semestre semestre = sisocp::Semestre::Nenhum;
        Exercicio exercicio;
        Money valorCorte;
    };

    void sbClick();
    void VerificarSisOCPClick();
    // The semester the list names; Nenhum when it names none.
    sisocp::Semestre semester() const;
    void warnAboutAmount(const QString &message);
    // Tells the clerk that "Acima de" holds an amount like "80.000", which is not guessed.
    void warnAmbiguousAmount();
    // The "Acima de" amount exactly as typed; none, after telling the clerk, when it is too large
    // or ambiguous.
    std::optional<Money> thresholdAmount();
    // The semester, the budget year and the amount; none when the amount is refused.
    std::optional<PeriodInputs> periodInputs();

    QLineEdit *edDirSISOCP = nullptr;
    QToolButton *sb = nullptr;
    QComboBox *cbSemestre = nullptr;
    controls::TEvNumEdit *edtAcima = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *SpeedButton6 = nullptr;
    QFrame *GA1 = nullptr;
    QPushButton *btnVerificarSisOCP = nullptr;

    // The SisOCP command's host: the wait panel GA1 over the button and ProgressBar1.
    std::unique_ptr<MainWindowCommandHost> m_host;
};

} // namespace vediv::shell
