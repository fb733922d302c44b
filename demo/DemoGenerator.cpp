/*
 * Checks the options, creates every folder, removes or refuses existing files, and then builds
 * each database in turn: the current year, each earlier year, then TCE_PCASP. Each database is
 * created with forced writes off, filled, detached, and then has forced writes turned on. Qalo.ini
 * is written last, pointing at the installation root. All existing files are checked before any
 * database is created, so a refused replace creates no database.
 */
#include "DemoGenerator.h"

#include "DemoDataBuilder.h"
#include "SchemaBuilder.h"
#include "core/Date.h"
#include "core/Exceptions.h"
#include "core/Money.h"
#include "core/TextFileWriter.h"
#include "db/firebird/Database.h"
#include "db/firebird/Statement.h"
#include "db/firebird/Transaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <vector>

namespace vediv::demo {

namespace {

using firebird::Database;
using firebird::Statement;
using firebird::Transaction;

// The literals hold accented text as UTF-8, so they must be decoded as UTF-8 and not as Latin-1.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

firebird::ConnectionParams localParams(const QString &path)
{
    firebird::ConnectionParams params;
    params.database = path;
    // The owner of the files: the suite's user, as a server installation would have it.
    params.userName = QStringLiteral("QALOADM8");
    return params;
}

// The files are built without a disk flush at each commit; it is turned on once they are complete.
Database::CreateOptions bulkLoad()
{
    Database::CreateOptions options;
    options.forcedWrites = false;
    return options;
}

void prepareFile(const QString &path, bool replace)
{
    // A missing file needs nothing, whatever replace says.
    if (!QFileInfo::exists(path))
        return;
    if (!replace)
        throw EFileError(QStringLiteral("O arquivo %1 já existe. Use --substituir para gerá-lo de novo.").arg(path));
    if (!QFile::remove(path))
        throw EFileError(QStringLiteral("Não foi possível apagar o arquivo %1.").arg(path));
}

void fillPcasp(Database &database)
{
    struct Account
    {
        const char *account;
        const char *description;
        int level;
    };
    static const std::array<Account, 8> accounts = {{
        {"1", "ATIVO", 1},
        {"1.1", "ATIVO CIRCULANTE", 2},
        {"1.1.1", "CAIXA E EQUIVALENTES DE CAIXA", 3},
        {"2", "PASSIVO E PATRIMÔNIO LÍQUIDO", 1},
        {"2.1", "PASSIVO CIRCULANTE", 2},
        {"3", "VARIAÇÕES PATRIMONIAIS DIMINUTIVAS", 1},
        {"4", "VARIAÇÕES PATRIMONIAIS AUMENTATIVAS", 1},
        {"5", "CONTROLES DA APROVAÇÃO DO PLANEJAMENTO E ORÇAMENTO", 1},
    }};
    // All eight rows go in one transaction and are committed only after the last insert.
    Transaction transaction(database);
    Statement insert(database, QStringLiteral("INSERT INTO PCASP (CONTA, DESCRICAO, NIVEL, TIPO) "
                                              "VALUES (:CONTA, :DESCRICAO, :NIVEL, :TIPO)"));
    for (const Account &a : accounts) {
        insert.setText(u"CONTA", u8(a.account));
        insert.setText(u"DESCRICAO", u8(a.description));
        insert.setInt(u"NIVEL", a.level);
        // Levels 1 and 2 get "S" and level 3 gets "A"; for example "1.1" is "S" and "1.1.1" is
        // "A".
        insert.setText(u"TIPO", a.level < 3 ? QStringLiteral("S") : QStringLiteral("A"));
        insert.execute(transaction);
    }
    transaction.commit();
}

} // namespace

int DemoGenerator::DefaultPreviousYearPayments(int payments)
{
    // A tenth of payments, raised to min(payments, 1000), capped at 20000. For 500 it gives
    // max(50, 500) = 500; for 1000 it gives 1000; for 50000 it gives 5000; for 300000 it gives
    // 30000, capped to 20000.
    return std::min(std::max(payments / 10, std::min(payments, 1000)), 20000);
}

DemoGenerator::Summary DemoGenerator::generate(const Options &options)
{
    if (options.folder.trimmed().isEmpty())
        throw EFileError(QStringLiteral("Informe a pasta onde a instalação de demonstração será criada."));
    if (options.year < 1901 || options.year > 2099)
        throw EConvertError(QStringLiteral("Exercício inválido: %1.").arg(options.year));
    if (options.payments < 1)
        throw EConvertError(QStringLiteral("O número de pagamentos deve ser maior que zero."));
    // The oldest earlier year must also be 1901 or later; for example, year 1905 with 10 earlier
    // years would reach 1895 and is rejected.
    if (options.previousYears < 0 || options.previousYears > 10 || options.year - options.previousYears < 1901)
        throw EConvertError(QStringLiteral("Número de exercícios anteriores inválido: %1. Informe de 0 a 10.")
                                .arg(options.previousYears));
    if (options.previousYearPayments < 0)
        throw EConvertError(QStringLiteral("O número de pagamentos dos exercícios anteriores não pode ser negativo."));

    // Made absolute so that every path in the Summary and in Qalo.ini is absolute.
    const QDir root(QFileInfo(options.folder).absoluteFilePath());
    const QString installation = root.filePath(QStringLiteral("QALO_8"));
    const auto yearlyDatabase = [&installation](int year) {
        // %1 appears twice and both take the year; 2026 gives QALO_8/ARQ2026/QALO2026.FDB.
        return installation + QStringLiteral("/ARQ%1/QALO%1.FDB").arg(year);
    };
    const QString tabdef = installation + QStringLiteral("/TABDEF");
    QStringList folders = {tabdef};
    // This loop includes the current year, so its folder is created too.
    for (int year = options.year - options.previousYears; year <= options.year; ++year)
        folders.append(QFileInfo(yearlyDatabase(year)).path());
    for (const QString &folder : folders) {
        if (!QDir().mkpath(folder))
            throw EFileError(QStringLiteral("Não é possível criar o diretório: %1").arg(folder));
    }

    Summary summary;
    summary.yearlyDatabase = yearlyDatabase(options.year);
    // Stops before the current year and runs upward, so the list is oldest first.
    for (int year = options.year - options.previousYears; year < options.year; ++year)
        summary.previousYearlyDatabases.append(yearlyDatabase(year));
    summary.pcaspDatabase = tabdef + QStringLiteral("/TCE_PCASP.FDB");
    summary.settingsFile = root.filePath(QStringLiteral("Qalo.ini"));
    // Every target is checked before any database is created.
    prepareFile(summary.yearlyDatabase, options.replace);
    for (const QString &path : std::as_const(summary.previousYearlyDatabases))
        prepareFile(path, options.replace);
    prepareFile(summary.pcaspDatabase, options.replace);

    {
        Database yearly(localParams(summary.yearlyDatabase));
        SchemaBuilder::createYearly(yearly, bulkLoad());
        DemoDataBuilder(yearly, options, summary).run();
        // Forced writes are switched only after detaching, through the parameters alone.
        yearly.detach();
        Database::setForcedWrites(yearly.params(), true);
    }
    // The earlier years: the same municipality, smaller, with data of their own. Their counts are
    // not the summary's, which describes the year.
    for (int previous = 1; previous <= options.previousYears; ++previous) {
        Options earlier = options;
        earlier.year = options.year - previous;
        // An explicit count wins; 0 falls back to the default derived from the current year's
        // payments.
        earlier.payments = options.previousYearPayments > 0 ? options.previousYearPayments
                                                            : DefaultPreviousYearPayments(options.payments);
        // Each earlier year gets its own seed; for example, seed 20260101 gives 20260102 for the
        // year before.
        earlier.seed = options.seed + std::uint32_t(previous);
        // Zero, so the builder for an earlier year never treats it as having years of its own.
        earlier.previousYears = 0;
        // 80 per thousand, that is 8 %, against the usual 18 per thousand.
        earlier.outOfOrderPerMille = 80;
        Summary earlierSummary;
        // previous runs from 1 upward, so the newest earlier year is built first and the oldest
        // last.
        Database yearly(localParams(yearlyDatabase(earlier.year)));
        SchemaBuilder::createYearly(yearly, bulkLoad());
        DemoDataBuilder(yearly, earlier, earlierSummary).run();
        yearly.detach();
        Database::setForcedWrites(yearly.params(), true);
    }
    {
        Database pcasp(localParams(summary.pcaspDatabase));
        SchemaBuilder::createPcasp(pcasp, bulkLoad());
        fillPcasp(pcasp);
        pcasp.detach();
        Database::setForcedWrites(pcasp.params(), true);
    }

    // Local mode (no "Servidor"): "B" gives Caminho_Base_Dados + "ARQ" + ano + "/", and "TB" the
    // "TABDEF" folder beside it, under the installation root "QALO_8".
    TextFileWriter::write(summary.settingsFile, {
                                                    QStringLiteral("[QALO]"),
                                                    QStringLiteral("ano=%1").arg(options.year),
                                                    QStringLiteral("Servidor="),
                                                    QStringLiteral("SO_Servidor=LINUX"),
                                                    QStringLiteral("Caminho_Base_Dados=%1/").arg(installation),
                                                    QStringLiteral("Diretorio_Servidor=%1/").arg(installation),
                                                });
    return summary;
}

} // namespace vediv::demo
