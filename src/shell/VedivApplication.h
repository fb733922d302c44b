#pragma once

#include <QApplication>

namespace vediv::shell {

// The application object: a failure that escapes an event handler is reported through
// UnhandledFailures instead of ending the program, and the event loop goes on. Qt's own texts (the
// standard file dialogs, the edits' context menus) are in Brazilian Portuguese from its start.
class VedivApplication : public QApplication
{
    Q_OBJECT

public:
    VedivApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Loads Qt's Brazilian Portuguese translations (qtbase_pt_BR.qm of Qt's translations folder); false when
    // they are not installed, and Qt's texts stay in English.
    bool installQtTranslations();
};

} // namespace vediv::shell
