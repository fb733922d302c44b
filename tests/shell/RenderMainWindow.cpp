// Draws the main window as the clerk sees it on the SisOCP page, for the README:
//   render_main_window OUTPUT.png [PAGE]
// PAGE is the caption of a menu button ("SisOCP" unless given). Runs on the offscreen platform
// with a settings file and a database stand-in of its own; nothing is read from the installation.
#include "shell/MainWindowServices.h"
#include "shell/TFrmPrincipalSP.h"
#include "shell/VedivApplication.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>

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

    QTemporaryDir temp;
    const QString programFolder = temp.path() + QStringLiteral("/programa/");
    QDir().mkpath(programFolder);
    QFile ini(programFolder + QStringLiteral("Qalo.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return 1;
    ini.write(QByteArrayLiteral("[QALO]\r\nano=2026\r\nDiretorio_Servidor=") + temp.path().toUtf8()
              + QByteArrayLiteral("/\r\n"));
    ini.close();

    vediv::db::PathEnvironment environment;
    environment.programPath = programFolder + QStringLiteral("vediv");
    environment.separator = QLatin1Char('/');

    vediv::shell::MainWindowServices services;
    services.testDatabase = [](const QString &, const QString &) { return true; };
    services.readEntity = [] {
        return vediv::shell::EntityRow{QStringLiteral("46.523.015/0001-35"),
                                       QStringLiteral("PREFEITURA MUNICIPAL DE SANTA ROSA"),
                                       QStringLiteral("JOSÉ DA SILVA"), QStringLiteral("2026")};
    };

    vediv::shell::TFrmPrincipalSP window(std::move(services), environment);
    window.setWindowState(Qt::WindowNoState);
    window.resize(1280, 800);
    window.show();
    for (QPushButton *button : window.findChildren<QPushButton *>())
        if (button->text() == page && button->property("role").toString() == QStringLiteral("menuItem"))
            button->click();
    if (auto *semester = window.findChild<QComboBox *>(QStringLiteral("cbSemestre")))
        semester->setCurrentIndex(0);
    if (auto *path = window.findChild<QLineEdit *>(QStringLiteral("edDirSISOCP")))
        path->clearFocus();
    window.setFocus();
    QCoreApplication::processEvents();

    const QPixmap picture = window.grab();
    if (!picture.save(args.at(1), "PNG")) {
        std::fprintf(stderr, "nao foi possivel gravar %s\n", qPrintable(args.at(1)));
        return 1;
    }
    // Param.ini goes into the temporary folder, not anywhere the clerk would look.
    window.close();
    return 0;
}
