#include "shell/PageControls.h"

#include "shell/ShellPictures.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

namespace vediv::shell::pagecontrols {

namespace {

const QString semesterPrompt = QStringLiteral("  [Informe o Semestre]");
const QString waitText = QStringLiteral("Aguarde Gerando Informações ....");

} // namespace

QString instructionText(const QString &program, bool breakBeforeProgram)
{
    return QStringLiteral("Informe o \"Nome\" do arquivo e o \"Diretório\" que deseja criar as informações para "
                          "importação")
           + (breakBeforeProgram ? QStringLiteral("\n") : QStringLiteral(" ")) + QStringLiteral("pelo programa ")
           + program + QLatin1Char('.');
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

QLineEdit *lineEdit(const QString &objectName, const QString &text)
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
    // Disabled by the window while a run goes on (one run at a time).
    button->setProperty("runControl", true);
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
    // Beside "Cancelar" the longer texts take two lines rather than lose their ends.
    label->setWordWrap(true);
    layout->addWidget(label, 1);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), panel);
    cancel->setObjectName(objectName + QStringLiteral("Cancelar"));
    cancel->setCursor(Qt::PointingHandCursor);
    layout->addWidget(cancel);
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
    list->addItems({QStringLiteral("1º Semestre"), QStringLiteral("2º Semestre")});
    list->setPlaceholderText(semesterPrompt);
    list->lineEdit()->setPlaceholderText(semesterPrompt);
    list->setCurrentIndex(-1);
    list->setMinimumWidth(200);
    return list;
}

} // namespace vediv::shell::pagecontrols
