#pragma once

#include "core/Pendencia.h"
#include "shell/MainWindowPageContext.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QFrame;
class QLayout;

namespace vediv::shell {

// A page of the main window: a title band over a left-aligned column of controls. The page keeps
// its controls and the handlers of their events; what the pages share comes in the context.
class MainWindowPage : public QWidget
{
    Q_OBJECT

protected:
    MainWindowPage(const MainWindowPageContext &context, const QString &objectName, const QString &title);

    const MainWindowPageContext &context() const { return m_context; }

    // Lays the page's controls under the title band, in a column of a comfortable width.
    void setColumn(QLayout *layout);
    // Runs the handler as a command of the window.
    void runCommand(const std::function<void()> &handler) const;
    // Runs the work of a long command off the window's thread (CommandRunner::runInBackground);
    // `done` follows on the window's thread when the work ended normally.
    void runInBackground(MainWindowCommandHost &host, std::function<void()> work,
                         std::function<void()> done = {}) const;
    // A run's wait panel ("Aguarde Gerando Informações ...."), whose "Cancelar" stops the run.
    QFrame *runWaitPanel(const QString &objectName) const;

    // The folder dialog of the pages that write a file ("Selecione a Pasta onde os Arquivos Serão Gerados").
    std::optional<QString> pickFolder() const;
    // The folder followed by the separator of the environment and the file's name.
    QString fileInFolder(const QString &folder, const QString &fileName) const;
    // The list of a "Verificar" button, beside the page.
    void showPendencias(const QString &title, const Pendencias &list) const;

private:
    MainWindowPageContext m_context;
};

} // namespace vediv::shell
