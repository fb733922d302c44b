#pragma once

#include "WaitBounds.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace vediv::testing {

// What a finished program left: exit code -1 when it did not end by itself in time or crashed.
struct ProcessResult
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program (the batch tool, mostly) as scripts run it: from the given working folder, with the user's own
// configuration folders kept out of it (HOME and XDG_CONFIG_HOME under the working folder, no APPDATA).
inline ProcessResult runProgram(const QString &program, const QStringList &arguments, const QString &workingFolder,
                                int timeoutMs = ProgramBoundMs)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), workingFolder + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), workingFolder + QStringLiteral("/home/.config"));
    env.remove(QStringLiteral("APPDATA"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    ProcessResult result;
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

#ifdef VEDIV_CLI_PATH
// The batch tool built with this test.
inline ProcessResult runCli(const QStringList &arguments, const QString &workingFolder, int timeoutMs = ProgramBoundMs)
{
    return runProgram(QStringLiteral(VEDIV_CLI_PATH), arguments, workingFolder, timeoutMs);
}
#endif

} // namespace vediv::testing
