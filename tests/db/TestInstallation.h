#pragma once

#include "SchemaBuilder.h"
#include "db/PathEnvironment.h"
#include "db/SettingsPaths.h"
#include "db/firebird/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

// A throw-away installation of the suite in a temporary folder, laid out as an installation is:
// bin/ holds the program and its Qalo.ini (written by hand, code page 1252, CRLF), QALO_8/ holds
// ARQ<ano>/QALO<ano>.FDB and TABDEF/TCE_PCASP.FDB. Databases are made only when a test asks.
namespace connections_test {

class TestInstallation
{
public:
    TestInstallation() { QDir().mkpath(programFolder()); }

    QString root() const { return m_dir.path(); }
    QString programFolder() const { return root() + QStringLiteral("/bin/"); }
    QString settingsFile() const { return programFolder() + QStringLiteral("Qalo.ini"); }
    QString dataFolder() const { return root() + QStringLiteral("/QALO_8/"); }
    QString yearlyPath(const QString &ano) const
    {
        return dataFolder() + QStringLiteral("ARQ") + ano + QStringLiteral("/QALO") + ano + QStringLiteral(".FDB");
    }
    QString pcaspPath() const { return dataFolder() + QStringLiteral("TABDEF/TCE_PCASP.FDB"); }

    // Local mode: the databases are files of this computer, opened by the embedded engine.
    void writeLocalIni(const QString &ano) const
    {
        writeIni(QStringLiteral("; instalação local\r\n[QALO]\r\nano = %1\r\nServidor=\r\nSO_Servidor=LINUX\r\n"
                                "Caminho_Base_Dados=%2\r\nDiretorio_Servidor=%2\r\n")
                     .arg(ano, dataFolder()));
    }
    // Server mode: hostAndPort as "127.0.0.1/3050".
    void writeServerIni(const QString &ano, const QString &hostAndPort) const
    {
        writeIni(QStringLiteral("[QALO]\r\nano=%1\r\nServidor=%2\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%3\r\n"
                                "Diretorio_Servidor=%3\r\n")
                     .arg(ano, hostAndPort, dataFolder()));
    }
    void writeIni(const QString &text) const
    {
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray bytes = text.toLatin1(); // the test texts hold only Latin-1, which code page 1252 shares
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // The environment of a program that lives in bin/, with the given variables only.
    vediv::db::PathEnvironment environment(QHash<QString, QString> variables = {}) const
    {
        vediv::db::PathEnvironment env;
        env.programPath = programFolder() + QStringLiteral("vediv");
        env.separator = QLatin1Char('/');
        env.environment = [variables](const QString &name) -> std::optional<QString> {
            const auto it = variables.find(name);
            return it == variables.end() ? std::nullopt : std::optional<QString>(*it);
        };
        return env;
    }
    vediv::db::SettingsPaths paths() const { return vediv::db::SettingsPaths(environment()); }

    // Creates the year's database with the suite's schema and leaves it detached. serverPrefix is
    // "host/port:" in server mode.
    void createYearly(const QString &ano, vediv::firebird::ConnectionParams params = {},
                      const QString &serverPrefix = {}) const
    {
        create(yearlyPath(ano), params, serverPrefix, false);
    }
    void createPcasp(vediv::firebird::ConnectionParams params = {}, const QString &serverPrefix = {}) const
    {
        create(pcaspPath(), params, serverPrefix, true);
    }

private:
    static void create(const QString &path, vediv::firebird::ConnectionParams params, const QString &serverPrefix,
                       bool pcasp)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        params.database = serverPrefix + path;
        if (params.userName.isEmpty())
            params.userName = QStringLiteral("QALOADM8");
        vediv::firebird::Database database(params);
        vediv::firebird::Database::CreateOptions options;
        options.forcedWrites = false;
        if (pcasp)
            vediv::demo::SchemaBuilder::createPcasp(database, options);
        else
            vediv::demo::SchemaBuilder::createYearly(database, options);
        database.detach();
    }

    QTemporaryDir m_dir;
};

} // namespace connections_test
