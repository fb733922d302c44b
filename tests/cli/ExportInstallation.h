#pragma once

#include "CliProcess.h"
#include "DemoGenerator.h"
#include "db/firebird/ConnectionParams.h"
#include "db/firebird/Database.h"
#include "db/firebird/Query.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The export commands of vediv-cli against a demo installation in a temporary folder, and the
// same commands run here in the test, through a recording host, on the same database: the batch
// tool must give byte for byte the file the window would.
namespace cli_export_test {

using CliResult = vediv::testing::ProcessResult;

class ExportInstallation
{
public:
    // A demo installation of the given year; its Qalo.ini is in the root.
    explicit ExportInstallation(int payments = 300, int year = 2026)
    {
        vediv::demo::DemoGenerator::Options options;
        options.folder = m_dir.path();
        options.year = year;
        options.payments = payments;
        m_summary = vediv::demo::DemoGenerator::generate(options);
    }

    QString root() const { return m_dir.path(); }
    QString settingsFile() const { return m_summary.settingsFile; }
    QString yearlyDatabase() const { return m_summary.yearlyDatabase; }
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    // vediv-cli --ini <this installation's Qalo.ini> <arguments>, run from the root with the user's
    // own folders kept out of it.
    CliResult cli(const QStringList &arguments, bool withIni = true) const
    {
        QStringList all;
        if (withIni)
            all << QStringLiteral("--ini") << settingsFile();
        all << arguments;
        return vediv::testing::runCli(all, root());
    }

    // The year's database, attached here; detach it (let it go) before the next vediv-cli run.
    std::unique_ptr<vediv::firebird::Database> attachYearly() const
    {
        vediv::firebird::ConnectionParams params;
        params.database = yearlyDatabase();
        params.userName = QStringLiteral("QALOADM8");
        auto database = std::make_unique<vediv::firebird::Database>(params);
        database->attach();
        return database;
    }

    static QString cadcliField(vediv::firebird::Database &database, const QString &column)
    {
        vediv::firebird::Query query(database, QStringLiteral("select * from cadcli"));
        query.open();
        return query.isEmpty() || !query.hasField(column) ? QString() : query.field(column).asText();
    }

    static QByteArray read(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    vediv::demo::DemoGenerator::Summary m_summary;
};

} // namespace cli_export_test
