#pragma once

#include "WaitBounds.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/types.h>

// vediv-cli sisocp stopped by SIGINT, SIGTERM and SIGHUP at points spread over a run: each stop ends
// the process promptly with 128 + the signal, writes no file and leaves the earlier one as it was.
// Shared by the embedded suite and the server-mode suite.
namespace signal_test {

struct Stop
{
    int exitCode = -1;
    bool finishedBeforeTheSignal = false;
    double secondsToEnd = -1; // from the signal to the end of the process
};

// Runs "vediv-cli --ini <ini> sisocp --semestre 1 --acima 0 --saida <output>" (every payment of the
// semester, the longest run) from <root>; after delayMs sends
// the signal (0: none) and waits for the end. Returns how it ended.
inline Stop runAndSignal(const QString &cli, const QString &root, const QString &ini, const QString &output,
                         int signalNumber, int delayMs, QByteArray *errorText = nullptr)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/home/.config"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(root);
    process.start(cli, {QStringLiteral("--ini"), ini, QStringLiteral("sisocp"), QStringLiteral("--semestre"),
                        QStringLiteral("1"), QStringLiteral("--acima"), QStringLiteral("0"), QStringLiteral("--saida"),
                        output});
    Stop stop;
    if (!process.waitForStarted(10000))
        return stop;
    QElapsedTimer sinceSignal;
    if (signalNumber != 0) {
        if (process.waitForFinished(delayMs)) {
            stop.finishedBeforeTheSignal = true;
        } else {
            ::kill(pid_t(process.processId()), signalNumber);
            sinceSignal.start();
        }
    }
    // The promise checked: a stopped run ends within about a second (a run that cannot unwind by then
    // is ended at once). Ten times that is generous: a hang (the old fault spun for minutes) fails,
    // a busy machine does not.
    if (!stop.finishedBeforeTheSignal
        && !process.waitForFinished(signalNumber != 0 ? 10000 : vediv::testing::ProgramBoundMs)) {
        process.kill();
        process.waitForFinished();
        return stop;
    }
    if (sinceSignal.isValid())
        stop.secondsToEnd = double(sinceSignal.elapsed()) / 1000.0;
    stop.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    if (errorText)
        *errorText = process.readAllStandardError();
    return stop;
}

inline QByteArray contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void putEarlierFile(const QString &file)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("ARQUIVO ANTERIOR\r\n");
}

// Runs the export once whole to time it, then stops it with each signal at fractions of that time
// (the query, the auxiliary reads, the items and lines, the file) and checks every stop.
inline void checkStopsAcrossTheRun(const QString &cli, const QString &root, const QString &ini)
{
    const QString folder = root + QStringLiteral("/saida-sinais");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString output = folder + QStringLiteral("/Imp_QALO.txt");

    QElapsedTimer whole;
    whole.start();
    QByteArray err;
    const Stop full = runAndSignal(cli, root, ini, output, 0, 0, &err);
    const qint64 wholeMs = whole.elapsed();
    ASSERT_EQ(full.exitCode, 0) << err.toStdString();
    const QByteArray fullFile = contents(output);
    ASSERT_GT(fullFile.size(), 100000);
    std::printf("whole run: %.2f s, %lld bytes\n", double(wholeMs) / 1000.0, qlonglong(fullFile.size()));

    // Checks one stop; true when the signal reached a running export.
    const auto check = [&](int signalNumber, int delay) {
        putEarlierFile(output);
        QByteArray stopErr;
        const Stop stop = runAndSignal(cli, root, ini, output, signalNumber, delay, &stopErr);
        const std::string where = "signal " + std::to_string(signalNumber) + " after " + std::to_string(delay) + " ms";
        if (stop.finishedBeforeTheSignal || stop.exitCode == 0) {
            // The run beat the signal (it came after the new file had replaced the earlier one):
            // then the whole file is there and the run ended as a success.
            EXPECT_EQ(stop.exitCode, 0) << where;
            EXPECT_EQ(contents(output), fullFile) << where;
            return false;
        }
        std::printf("%s: exit %d, ended %.3f s after the signal\n", where.c_str(), stop.exitCode, stop.secondsToEnd);
        EXPECT_EQ(stop.exitCode, 128 + signalNumber) << where << ": " << stopErr.toStdString();
        EXPECT_EQ(contents(output), QByteArray("ARQUIVO ANTERIOR\r\n")) << where;
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Imp_QALO.txt")})
            << where << ": a temporary file was left behind";
        return true;
    };

    // How many of these stops find the run still going depends on the machine's pace (the timed
    // run may have been slower than the later ones), so none of them is required to. What is
    // required: every signal is seen stopping a running export. When all its stops came too late
    // (a signal that is ignored looks the same), it is sent again, earlier each time; the earliest
    // still leaves the program time to start (its handlers are set at the top of main()).
    const std::vector<double> fractions = {0.1, 0.3, 0.5, 0.7, 0.85, 0.95};
    const int earliestMs = 200;
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        bool reachedARun = false;
        for (const double fraction : fractions)
            reachedARun = check(signalNumber, int(double(wholeMs) * fraction)) || reachedARun;
        for (int delay = int(double(wholeMs) * 0.05); !reachedARun && delay >= earliestMs; delay /= 2)
            reachedARun = check(signalNumber, delay);
        if (!reachedARun)
            reachedARun = check(signalNumber, earliestMs);
        EXPECT_TRUE(reachedARun) << "signal " << signalNumber << " never stopped a running export";
    }
}

} // namespace signal_test
