#include "shell/MainWindowPage.h"

#include "shell/CommandRunner.h"
#include "shell/PageControls.h"
#include "shell/TFrmPendencias.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace vediv::shell {

MainWindowPage::MainWindowPage(const MainWindowPageContext &context, const QString &objectName, const QString &title)
    : m_context(context)
{
    setObjectName(objectName);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *band = new QLabel(title, this);
    band->setObjectName(objectName + QStringLiteral("Title"));
    band->setProperty("role", QStringLiteral("pageTitle"));
    band->setTextFormat(Qt::PlainText);
    layout->addWidget(band);
}

void MainWindowPage::setColumn(QLayout *layout)
{
    auto *column = new QWidget;
    column->setLayout(layout);
    column->setMinimumWidth(620);
    column->setMaximumWidth(760);

    auto *area = new QHBoxLayout;
    area->setContentsMargins(24, 20, 24, 16);
    area->addWidget(column, 0, Qt::AlignTop);
    area->addStretch(1);
    static_cast<QVBoxLayout *>(this->layout())->addLayout(area, 1);
}

void MainWindowPage::runCommand(const std::function<void()> &handler) const
{
    m_context.commands.run(handler);
}

void MainWindowPage::runInBackground(MainWindowCommandHost &host, std::function<void()> work,
                                     std::function<void()> done) const
{
    m_context.commands.runInBackground(host, std::move(work), std::move(done));
}

QFrame *MainWindowPage::runWaitPanel(const QString &objectName) const
{
    QFrame *panel = pagecontrols::waitPanel(objectName);
    if (auto *cancel = panel->findChild<QPushButton *>())
        connect(cancel, &QPushButton::clicked, &m_context.commands, &CommandRunner::stop);
    return panel;
}

std::optional<QString> MainWindowPage::pickFolder() const
{
    return m_context.desktop.filePickers->pickFolder(
        &m_context.window, QStringLiteral("Selecione a Pasta onde os Arquivos Serão Gerados"));
}

QString MainWindowPage::fileInFolder(const QString &folder, const QString &fileName) const
{
    // A root folder ("C:\", "/") already ends with its separator.
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + fileName;
    return folder + m_context.environment.separator + fileName;
}

void MainWindowPage::showPendencias(const QString &title, const Pendencias &list) const
{
    // Window-modal without a nested loop: the list stays up beside the page and goes when closed.
    auto *dialog = new TFrmPendencias(&m_context.window, title, list, *m_context.desktop.filePickers,
                                      *m_context.desktop.messageBoxes);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace vediv::shell
