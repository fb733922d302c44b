#pragma once

#include <QString>

class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace vediv::shell::pagecontrols {

// The controls that the main window's pages build alike, so that the five pages look and behave
// as one window.

// "Informe o "Nome" do arquivo ... pelo programa PROGRAM.", with a line break or a space before
// "pelo programa".
QString instructionText(const QString &program, bool breakBeforeProgram);
QLabel *instructionLabel(const QString &text);
// The folder picture with the tip "Procurar...".
QToolButton *browseButton(const QString &objectName);
QLineEdit *lineEdit(const QString &objectName, const QString &text = QString());
QHBoxLayout *editWithButton(QLineEdit *edit, QToolButton *button);
QProgressBar *progressBar(const QString &objectName);
QPushButton *actionButton(const QString &objectName, const QString &caption);
// Hidden until a command shows it: "Aguarde Gerando Informações ...." and the button "Cancelar"
// (named after the panel, e.g. "GA1Cancelar").
QFrame *waitPanel(const QString &objectName);
// "1º Semestre" and "2º Semestre", typing allowed, none chosen, with the prompt shown.
QComboBox *semesterList(const QString &objectName);

} // namespace vediv::shell::pagecontrols
