// Draws the main window as the clerk sees it on the SisOCP page, for the README:
//   render_main_window OUTPUT.png [PAGE]
// PAGE is the caption of a menu button ("SisOCP" unless given). Runs on the offscreen platform
// with a settings file and a database stand-in of its own; nothing is read from the installation.
#include "PictureWindow.h"

#include "shell/VedivApplication.h"

#include <QComboBox>
#include <QLineEdit>

#include <cstdio>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vediv::shell::VedivApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("8.0.0"));
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "uso: render_main_window SAIDA.png [PAGINA]\n");
        return 2;
    }
    const QString page = args.size() > 2 ? args.at(2) : QStringLiteral("SisOCP");

    vediv::shell::pictures::PictureWindow picture(QSize(1280, 800), page);
    vediv::shell::TFrmPrincipalSP &window = picture.window();
    if (auto *semester = window.findChild<QComboBox *>(QStringLiteral("cbSemestre")))
        semester->setCurrentIndex(0);
    if (auto *path = window.findChild<QLineEdit *>(QStringLiteral("edDirSISOCP")))
        path->clearFocus();
    window.setFocus();
    QCoreApplication::processEvents();

    if (!window.grab().save(args.at(1), "PNG")) {
        std::fprintf(stderr, "nao foi possivel gravar %s\n", qPrintable(args.at(1)));
        return 1;
    }
    return 0;
}
