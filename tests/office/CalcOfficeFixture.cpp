// Starts and stops the headless Calc that the office tests share (a CTest fixture): one office for the
// whole suite instead of one per test process.
//   calc_office_fixture start PIPE PROFILE_DIR
//   calc_office_fixture stop PIPE
#include "core/Exceptions.h"
#include "office/CalcOffice.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <cstdio>

using vediv::office::CalcOffice;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == QStringLiteral("start")) {
        try {
            CalcOffice::attach(args[2], 1); // left over from an earlier run: use it
            return 0;
        } catch (const vediv::Exception &) {
        }
        // A new profile makes the office ask for a restart on its first start; let it set the profile up
        // first, while we can still wait for it.
        QProcess setUp;
        setUp.setProgram(CalcOffice::programDir() + QStringLiteral("/soffice.bin"));
        setUp.setArguments(CalcOffice::headlessArguments(args[2], args[3]).mid(1)
                           << QStringLiteral("--terminate_after_init"));
        setUp.setProcessChannelMode(QProcess::ForwardedChannels);
        setUp.start();
        if (!setUp.waitForFinished(120000)) {
            setUp.kill();
            setUp.waitForFinished();
        }

        QProcess office;
        office.setProgram(CalcOffice::programDir() + QStringLiteral("/soffice.bin"));
        office.setArguments(CalcOffice::headlessArguments(args[2], args[3]));
        office.setStandardInputFile(QProcess::nullDevice());
        office.setStandardOutputFile(QProcess::nullDevice());
        office.setStandardErrorFile(QProcess::nullDevice());
        if (!office.startDetached()) {
            std::fprintf(stderr, "cannot start %s\n", qPrintable(office.program()));
            return 1;
        }
        try {
            CalcOffice::attach(args[2], 120);
        } catch (const vediv::Exception &e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (args.size() >= 3 && args[1] == QStringLiteral("stop")) {
        try {
            CalcOffice::attach(args[2], 1)->desktop()->terminate();
        } catch (const vediv::Exception &) {
            return 0; // not running
        } catch (const css::uno::Exception &) {
            // The bridge went down with the office.
        }
        // The office quits after answering; wait (bounded) until its pipe is gone.
        for (int i = 0; i < 100; ++i) {
            try {
                CalcOffice::attach(args[2], 0);
            } catch (const vediv::Exception &) {
                return 0;
            }
            QThread::msleep(100);
        }
        std::fprintf(stderr, "the office on %s did not quit\n", qPrintable(args[2]));
        return 1;
    }
    std::fprintf(stderr, "usage: calc_office_fixture start PIPE PROFILE | stop PIPE\n");
    return 2;
}
