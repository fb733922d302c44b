#include "db/PathEnvironment.h"
#include "db/TConexao.h"
#include "shell/DatabaseServices.h"
#include "shell/MainWindowServices.h"
#include "shell/QtMessageBoxes.h"
#include "shell/TFrmPrincipalSP.h"
#include "shell/VedivApplication.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

int main(int argc, char **argv)
{
    vediv::shell::VedivApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vediv"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VEDIV_VERSION));

    // "--ini ARQUIVO" reads that settings file in place of the installation's Qalo.ini, as the
    // batch tool does. The suite's own switches ("design", "ignorapk") pass as plain arguments.
    QCommandLineParser parser;
    const QCommandLineOption iniOption(
        QStringLiteral("ini"), QStringLiteral("Lê as configurações deste arquivo em vez do Qalo.ini da instalação."),
        QStringLiteral("ARQUIVO"));
    parser.addOption(iniOption);
    parser.parse(QCoreApplication::arguments());

    vediv::db::PathEnvironment environment = vediv::db::PathEnvironment::system();
    if (parser.isSet(iniOption)) {
        const QFileInfo info(parser.value(iniOption));
        if (!info.isFile()) {
            vediv::shell::QtMessageBoxes().showMessage(
                nullptr, QStringLiteral("Arquivo de configuração não encontrado: ") + parser.value(iniOption),
                QStringLiteral("Erro"), vediv::MessageIcon::Error, vediv::MessageButtons::Ok);
            return 1;
        }
        environment.settingsFileOverride = QDir::toNativeSeparators(info.absoluteFilePath());
    }
    // The connections and path codes read the same settings file as the window.
    vediv::db::PathEnvironment::setCurrent(environment);

    // The window's connection Conexao: created and opened during start-up, it serves every command.
    std::unique_ptr<vediv::db::TConexao> conexao;
    vediv::shell::TFrmPrincipalSP window(vediv::shell::makeDatabaseServices(conexao), environment);
    if (!window.startedUp())
        return 1;
    window.showMaximized();
    return app.exec();
}
