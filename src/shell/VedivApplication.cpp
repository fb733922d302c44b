#include "shell/VedivApplication.h"

#include "shell/UnhandledFailures.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vediv::shell {

VedivApplication::VedivApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    installQtTranslations();
}

bool VedivApplication::installQtTranslations()
{
    // The clerk's language whatever the desktop's: the suite speaks Portuguese.
    auto *translator = new QTranslator(this);
    if (!translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    installTranslator(translator);
    return true;
}

bool VedivApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        UnhandledFailures::report(std::current_exception());
    }
    return false;
}

} // namespace vediv::shell
