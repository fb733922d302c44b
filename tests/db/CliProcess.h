#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace connections_test {

struct CliResult
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// vediv-cli run as a process, as scripts run it, from the given working folder and with the user's
// own configuration folders kept out of it.
inline CliResult runCli(const QStringList &arguments, const QString &workingFolder)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), workingFolder + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), workingFolder + QStringLiteral("/home/.config"));
    env.remove(QStringLiteral("APPDATA"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral(VEDIV_CLI_PATH), arguments);
    CliResult result;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

} // namespace connections_test
