// How long the main window stops answering while its exports run: the real window (offscreen) on a
// demo year made by the generator, each export started from its button, and a 10 ms timer on the
// window's thread. Prints, per export, the longest gap between two ticks and the whole run's time,
// for the run off the window's thread (as the window runs it) and, for comparison, for the same
// command run on the window's thread as it used to be (the window painted only at the progress
// callback's processEvents).
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_window_responsiveness [--payments=1000000]
#include "DemoGenerator.h"
#include "core/IDialogs.h"
#include "db/PathEnvironment.h"
#include "db/SettingsPaths.h"
#include "db/TConexao.h"
#include "services/YearDatabase.h"
#include "shell/DatabaseServices.h"
#include "shell/MainWindowCommandHost.h"
#include "shell/TFrmPrincipalSP.h"
#include "sisadi/GerarSisADICommand.h"
#include "sisocp/GerarSisOCPCommand.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

using namespace vediv;

namespace {

// The clerk who agrees to everything and reads nothing.
class AgreeingBoxes : public IDialogs
{
public:
    QStringList texts;
    MessageAnswer showMessage(const QString &text, const QString &, MessageIcon, MessageButtons buttons) override
    {
        texts << text;
        return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    }
    std::optional<QString> askText(const QString &, const QString &, const QString &) override { return std::nullopt; }
    void showErrorList(const QStringList &) override { }
};

struct Measure
{
    qint64 longestGap = 0;
    qint64 total = 0;
    int ticks = 0;
};

// Runs `start`, then turns the event loop until `ended`, with a 10 ms timer measuring its gaps.
Measure measure(const std::function<void()> &start, const std::function<bool()> &ended)
{
    Measure m;
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        m.longestGap = std::max(m.longestGap, sinceTick.elapsed());
        sinceTick.start();
        ++m.ticks;
    });
    clock.start();
    sinceTick.start();
    timer.start();
    start();
    while (!ended())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m.longestGap = std::max(m.longestGap, sinceTick.elapsed());
    m.total = clock.elapsed();
    return m;
}

void print(const char *exportName, const char *how, const Measure &m)
{
    std::printf("%-18s %-22s longest gap %6lld ms   run %7lld ms   ticks %6d\n", exportName, how,
                static_cast<long long>(m.longestGap), static_cast<long long>(m.total), m.ticks);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int payments = 100000;
    for (const QString &argument : QCoreApplication::arguments())
        if (argument.startsWith(QStringLiteral("--payments=")))
            payments = argument.mid(11).toInt();

    QTemporaryDir folder;
    demo::DemoGenerator::Options options;
    options.folder = folder.path();
    options.payments = payments;
    QElapsedTimer generation;
    generation.start();
    const demo::DemoGenerator::Summary summary = demo::DemoGenerator::generate(options);
    std::printf("demo year: %d payments, %d advances (generated in %lld s)\n", summary.payments, summary.advances,
                static_cast<long long>(generation.elapsed() / 1000));

    db::PathEnvironment environment = db::PathEnvironment::system();
    environment.settingsFileOverride = QDir::toNativeSeparators(summary.settingsFile);
    environment.userConfigFolder = folder.path() + QStringLiteral("/home/.config");
    db::PathEnvironment::setCurrent(environment);
    db::SettingsPaths::resetProfileMemory();

    std::unique_ptr<db::TConexao> conexao;
    const shell::MainWindowServices services = shell::makeDatabaseServices(conexao);
    auto boxes = std::make_shared<AgreeingBoxes>();
    shell::DesktopInterfaces desktop;
    desktop.messageBoxes = boxes;
    auto window = std::make_unique<shell::TFrmPrincipalSP>(services, environment, desktop);
    if (!window->startedUp()) {
        std::fprintf(stderr, "the window did not start on the demo year\n");
        return 1;
    }
    window->show();
    QCoreApplication::processEvents();

    const QString sisocpFile = folder.path() + QStringLiteral("/saida/Imp_QALO.txt");
    const QString sisadiFile = folder.path() + QStringLiteral("/saida/SisAdi_QALO.txt");
    QDir().mkpath(folder.path() + QStringLiteral("/saida"));
    window->findChild<QComboBox *>(QStringLiteral("cbSemestre"))->setCurrentIndex(0);
    window->findChild<QLineEdit *>(QStringLiteral("edDirSISOCP"))->setText(sisocpFile);
    window->findChild<QLineEdit *>(QStringLiteral("edDirSisadi"))->setText(sisadiFile);
    window->findChild<QLineEdit *>(QStringLiteral("edElaborador"))->setText(QStringLiteral("Ana"));

    const auto runEnded = [&window] { return !window->commandRunning(); };
    const auto press = [&window](const char *name) {
        return [&window, name] { window->findChild<QPushButton *>(QString::fromLatin1(name))->click(); };
    };
    const auto always = [] { return true; };

    // The same commands on the window's thread, as the window ran them before.
    shell::MainWindowCommandHost onThread(*window, *boxes, nullptr, nullptr);
    const auto sisocpOnThread = [&] {
        sisocp::GerarSisOCPCommand::Inputs inputs;
        inputs.semestre = sisocp::Semestre::Primeiro;
        inputs.exercicio = Exercicio(window->statusPanelText(0));
        inputs.valorCorte = sisocp::GerarSisOCPCommand::ValorCortePadrao();
        inputs.caminhoArquivo = sisocpFile;
        sisocp::GerarSisOCPCommand(
            onThread, [&] { return services::YearDatabase::sisocpEntity(services.readEntity()); },
            services.createRulesService, services.createSisOCPService)
            .run(inputs);
    };
    const auto sisadiOnThread = [&] {
        sisadi::GerarSisADICommand::Inputs inputs;
        inputs.caminhoArquivo = sisadiFile;
        inputs.elaborador = QStringLiteral("Ana");
        inputs.exercicio = Exercicio(window->statusPanelText(0));
        sisadi::GerarSisADICommand(
            onThread, [&] { return services::YearDatabase::sisadiEntity(services.readEntity()); },
            services.createSisADIService)
            .run(inputs);
    };

    // One run of each first, not measured: the engine's page cache is warm for every measurement.
    measure(press("SpeedButton5"), always);
    measure(press("SpeedButton6"), runEnded);
    measure(sisadiOnThread, always);

    print("SisOCP", "window's thread (old)", measure(sisocpOnThread, always));
    print("SisOCP", "own thread", measure(press("SpeedButton6"), runEnded));
    print("SisOCP Verificar", "own thread", measure(press("btnVerificarSisOCP"), runEnded));
    measure(press("SpeedButton7"), always);
    print("SisADI", "window's thread (old)", measure(sisadiOnThread, always));
    print("SisADI", "own thread", measure(press("SpeedButton8"), runEnded));
    print("SisADI Verificar", "own thread", measure(press("btnVerificarSisADI"), runEnded));

    // The check lists are windows of their own; they go with the main window.
    window.reset();
    return 0;
}
