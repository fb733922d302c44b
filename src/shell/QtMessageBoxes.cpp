#include "shell/QtMessageBoxes.h"

#include "shell/TFrmErro.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vediv::shell {

namespace {

QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QtMessageBoxes::QtMessageBoxes(QWidget *mainWindow) : m_mainWindow(mainWindow) { }

QWidget *QtMessageBoxes::owner() const
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return m_mainWindow.data();
}

QString QtMessageBoxes::displayText(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

MessageAnswer QtMessageBoxes::showMessage(const QString &text, const QString &caption, MessageIcon icon,
                                          MessageButtons buttons)
{
    QMessageBox box(owner());
    box.setIcon(toQtIcon(icon));
    box.setWindowTitle(caption);
    // Plain text: messages carry names and paths typed by the clerk or read from the database.
    box.setTextFormat(Qt::PlainText);
    box.setText(displayText(text));

    // Our own captions, so the buttons speak Portuguese without Qt's translation files.
    if (buttons == MessageButtons::YesNo) {
        QPushButton *yes = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return MessageAnswer::Ok;
}

std::optional<QString> QtMessageBoxes::askText(const QString &caption, const QString &prompt, const QString &initial)
{
    QInputDialog dialog(owner());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Cancelar"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void QtMessageBoxes::showErrorList(const QStringList &lines)
{
    TFrmErro form(owner());
    form.Memo1()->clear();
    for (const QString &line : lines)
        form.Memo1()->appendPlainText(line);
    form.exec();
}

} // namespace vediv::shell
