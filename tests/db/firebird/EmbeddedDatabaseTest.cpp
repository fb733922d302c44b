// The layer against real databases opened by the embedded engine.
#include "FixtureDatabase.h"
#include "ParamNames.h"
#include "TypeSamples.h"
#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "db/firebird/Client.h"
#include "db/firebird/Database.h"
#include "db/firebird/Handle.h"
#include "db/firebird/Query.h"
#include "db/firebird/Statement.h"
#include "db/firebird/Status.h"
#include "db/firebird/TextPool.h"
#include "db/firebird/Transaction.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ibase.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace vediv;
using firebird::ConnectionParams;
using firebird::Database;
using firebird::Query;
using firebird::Statement;
using firebird::Transaction;

namespace {

// Opens the query and reads the first column of its first row, as a COUNT(*) gives; the query is
// closed when it goes out of scope.
int countRows(Database &db, const QString &sql)
{
    Query q(db, sql);
    q.open();
    return q.fieldAt(0).asInt();
}

class EmbeddedDatabaseTest : public ::testing::Test
{
protected:
    test::FixtureDatabase fixture;
    // Declared after fixture, so the fixture and its attached database exist before the reference
    // binds to them.
    Database &db = fixture.database();
};

// Detach and attach can alternate on one object, and the reattached database answers queries.
TEST_F(EmbeddedDatabaseTest, AttachesAndDetachesAgain)
{
    ASSERT_TRUE(db.isAttached());
    db.detach();
    EXPECT_FALSE(db.isAttached());
    db.detach(); // a second detach is harmless
    db.attach();
    EXPECT_TRUE(db.isAttached());
    EXPECT_EQ(countRows(db, QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE")), 1);
}

TEST_F(EmbeddedDatabaseTest, ConnectsWithTheSuiteCharacterSetAndDialect)
{
    // Reads the monitoring row of this very attachment: its dialect, the name of its character
    // set, and its remote protocol.
    Query q(db, QStringLiteral("SELECT MON$SQL_DIALECT AS DIALECT, "
                               "(SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$CHARACTER_SETS C "
                               " WHERE C.RDB$CHARACTER_SET_ID = A.MON$CHARACTER_SET_ID) AS CHARSET, "
                               "A.MON$REMOTE_PROTOCOL AS PROTOCOL "
                               "FROM MON$ATTACHMENTS A JOIN MON$DATABASE ON 1 = 1 "
                               "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    q.open();
    EXPECT_EQ(q.field(u"DIALECT").asInt(), 3);
    EXPECT_EQ(q.field(u"CHARSET").asText(), QStringLiteral("WIN1252"));
    // A local path opens through the embedded engine, so no remote protocol is recorded.
    EXPECT_TRUE(q.field(u"PROTOCOL").isNull()) << "a local path must open without a server";
}

// A missing file fails as an EFDException naming the file; an EIBInterBaseError is caught first so
// that a status-code failure fails the test.
TEST(DatabaseAttachTest, MissingDatabaseFailsClearlyAndLeavesNothingAttached)
{
    QTemporaryDir folder;
    ConnectionParams params;
    params.database = QDir(folder.path()).filePath(QStringLiteral("QALO1999.FDB"));
    params.userName = QStringLiteral("QALOADM8");
    Database db(params);
    try {
        db.attach();
        FAIL() << "attached to a missing file";
    } catch (const EIBInterBaseError &e) {
        FAIL() << "unexpected status-code kind " << e.errorCode();
    } catch (const EFDException &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("QALO1999.FDB"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("No such file"))) << e.what();
    }
    EXPECT_FALSE(db.isAttached());
    // The failed attach must not create the file.
    EXPECT_FALSE(QFile::exists(params.database));
    // The engine's own answer (an I/O error on the file), not one of a provider that was skipped.
    ASSERT_FALSE(db.lastAttachFailure().codes.empty());
    EXPECT_EQ(db.lastAttachFailure().codes.front(), isc_io_error);
    // The engine's answer is kept: its first code is an I/O error and the system error is ENOENT.
    EXPECT_EQ(db.lastAttachFailure().systemError, ENOENT);
}

// A port on this machine that nothing listens on: bound once and released.
int unusedPort()
{
    // Binding to port 0 on the loopback address lets the system choose a free port, which
    // getsockname then reads back; closing the socket frees it with nothing listening there.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

TEST(DatabaseAttachTest, ServerThatDoesNotAnswerTakesTheReconnectionPath)
{
    ConnectionParams params;
    // The "host/port:path" form makes the parameters remote, as the assertion checks.
    params.database = QStringLiteral("127.0.0.1/%1:/tmp/QALO2026.FDB").arg(unusedPort());
    params.userName = QStringLiteral("QALOADM8");
    params.password = QStringLiteral("hvbn");
    ASSERT_TRUE(params.isRemote());
    Database db(params);
    try {
        db.attach();
        FAIL() << "attached to a port where nothing listens";
    } catch (const EIBInterBaseError &e) {
        FAIL() << "a connection failure must not take the status-code path: " << e.errorCode();
    } catch (const EFDException &e) {
        // The network failure arrives as an EFDException carrying the engine's text.
        EXPECT_TRUE(e.message().contains(QStringLiteral("Unable to complete network request"))) << e.what();
    }
    EXPECT_FALSE(db.isAttached());
}

// A name before a colon makes a path remote, with or without "/port", while drive letters such as
// "C:" or "d:", bare names and UNC paths stay local.
TEST(ConnectionParamsTest, TellsServerPathsFromLocalOnes)
{
    const struct
    {
        const char *database;
        bool remote;
    } cases[] = {{"/srv/qalo/QALO2026.FDB", false},
                 {"QALO2026.FDB", false},
                 {"C:\\QALO_8\\ARQ2026\\QALO2026.FDB", false},
                 {"d:/qalo/QALO.FDB", false},
                 {"servidor:C:\\QALO_8\\ARQ2026\\", true},
                 {"127.0.0.1/3051:/data/x.fdb", true},
                 {"srv:/data/x.fdb", true},
                 {"\\\\srv\\share\\x.fdb", false}};
    for (const auto &c : cases) {
        ConnectionParams params;
        params.database = QString::fromUtf8(c.database);
        EXPECT_EQ(params.isRemote(), c.remote) << c.database;
    }
}

// Each numeric type reads exactly through Money, with no detour through double. BI holds 2^53 + 1,
// which a double cannot represent, so it must come back exactly through asInt64.
TEST_F(EmbeddedDatabaseTest, ReadsEveryTypeExactly)
{
    firebirdtest::createTypeSamples(db);
    Query q(db, QStringLiteral("SELECT * FROM SAMPLES WHERE ID = 1"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);

    EXPECT_EQ(q.field(u"N2").asMoney(), Money::fromScaled(-123456, -2));
    EXPECT_EQ(q.field(u"N4").asMoney(), Money::fromRaw(123456789012345));
    EXPECT_EQ(q.field(u"N3").asMoney(), Money::fromScaled(15, -1));
    EXPECT_EQ(q.field(u"D1").asMoney(), Money::fromScaled(995, -1));
    EXPECT_EQ(q.field(u"DBL").asMoney(), Money::fromScaled(3, -1)); // 0.30000000000000004 rounds to 0.3
    EXPECT_EQ(q.field(u"FLT").asMoney(), Money::fromScaled(25, -1));
    EXPECT_EQ(q.field(u"BI").asInt64(), 9007199254740993LL);
    EXPECT_EQ(q.field(u"SM").asInt(), -7);
    EXPECT_EQ(q.field(u"N3").asInt(), 1); // decimals are cut off
    EXPECT_EQ(q.field(u"DT").asDate(), Date::fromYmd(2026, 6, 30));
    EXPECT_EQ(q.field(u"TS").asDate(), Date::fromYmd(2026, 2, 28));
    EXPECT_EQ(q.field(u"TS").asDateTime(), QDateTime(QDate(2026, 2, 28), QTime(14, 5, 9)));
    EXPECT_EQ(q.field(u"CH").asText(), QStringLiteral("AB        ")); // CHAR keeps its padding
    EXPECT_EQ(q.field(u"VC").asText(), firebirdtest::accentedText());
    EXPECT_EQ(q.field(u"BL").asText(), QString(5000, QLatin1Char('x')) + firebirdtest::accentedText());
}

// Numbers and dates turned into text follow the process format settings: a comma for decimals,
// day/month/year dates, and a time only when it is not midnight.
TEST_F(EmbeddedDatabaseTest, NumbersAndDatesReadAsTextUseTheProcessSeparators)
{
    firebirdtest::createTypeSamples(db);
    Query q(db, QStringLiteral("SELECT * FROM SAMPLES ORDER BY ID"));
    q.open();
    ASSERT_EQ(formatSettings().decimalSeparator, QLatin1Char(','));
    EXPECT_EQ(q.field(u"N2").asText(), QStringLiteral("-1234,56"));
    EXPECT_EQ(q.field(u"N3").asText(), QStringLiteral("1,5"));
    EXPECT_EQ(q.field(u"BI").asText(), QStringLiteral("9007199254740993"));
    EXPECT_EQ(q.field(u"DT").asText(), QStringLiteral("30/06/2026"));
    EXPECT_EQ(q.field(u"TS").asText(), QStringLiteral("28/02/2026 14:05:09"));
    // Rows come in ID order, so two steps reach the third row.
    q.next();
    q.next();
    EXPECT_EQ(q.field(u"TS").asText(), QStringLiteral("01/03/2026")); // no time at midnight
}

// Row 2 holds NULL in every column, and each accessor gives its empty value: empty text, zero,
// zero money, an unset date and an invalid QDateTime.
TEST_F(EmbeddedDatabaseTest, NullReadsAsEmptyZeroOrNoDate)
{
    firebirdtest::createTypeSamples(db);
    Query q(db, QStringLiteral("SELECT * FROM SAMPLES WHERE ID = 2"));
    q.open();
    for (const char16_t *name : {u"N2", u"N4", u"DBL", u"BI", u"DT", u"TS", u"CH", u"VC", u"BL"}) {
        const firebird::Field f = q.field(QStringView(name));
        EXPECT_TRUE(f.isNull()) << QString::fromUtf16(name).toStdString();
        EXPECT_EQ(f.asText(), QString());
        EXPECT_EQ(f.asInt64(), 0);
        EXPECT_EQ(f.asMoney(), Money());
        EXPECT_FALSE(f.asDate().isSet());
        EXPECT_FALSE(f.asDateTime().isValid());
    }
}

// Reopening the same file with trimChar set makes CHAR 'AB' come back without the padding a
// default attachment keeps.
TEST(TrimCharTest, CharValuesLoseTheirPaddingWhenAsked)
{
    test::FixtureDatabase fixture;
    firebirdtest::createTypeSamples(fixture.database());
    ConnectionParams params = fixture.params();
    params.trimChar = true;
    fixture.database().detach();
    Database trimmed(params);
    trimmed.attach();
    Query q(trimmed, QStringLiteral("SELECT CH FROM SAMPLES WHERE ID = 1"));
    q.open();
    EXPECT_EQ(q.field(u"CH").asText(), QStringLiteral("AB"));
}

// Text columns convert on demand: "12" reads as 12 and "31/12/2026" as a date, while "abc" raises
// EConvertError for a number, money and a date.
TEST_F(EmbeddedDatabaseTest, TextThatIsNoNumberRaisesConvertError)
{
    Query q(db, QStringLiteral("SELECT 'abc' AS T, '12' AS N, '31/12/2026' AS D FROM RDB$DATABASE"));
    q.open();
    EXPECT_THROW(q.field(u"T").asInt(), EConvertError);
    EXPECT_THROW(q.field(u"T").asMoney(), EConvertError);
    EXPECT_THROW(q.field(u"T").asDate(), EConvertError);
    EXPECT_EQ(q.field(u"N").asInt(), 12);
    EXPECT_EQ(q.field(u"D").asDate(), Date::fromYmd(2026, 12, 31));
}

// Names inside a string literal, a block comment or a line comment are not parameters, and :CODIF
// and :codif are one name, so one binding serves both places.
TEST_F(EmbeddedDatabaseTest, NamedParametersRepeatAndLiteralsStayText)
{
    fixture.insert("DESFOR", {{"PK_DESFOR", 1}, {"CODIF", 10}, {"NOME", "ALFA"}});
    fixture.insert("DESFOR", {{"PK_DESFOR", 2}, {"CODIF", 20}, {"NOME", "BETA"}});
    Query q(db, QStringLiteral("SELECT ':CODIF' AS LITERAL, /* :NOME */ NOME -- :PK\n"
                               "FROM DESFOR WHERE CODIF = :CODIF OR PK_DESFOR * 10 = :codif ORDER BY NOME"));
    EXPECT_EQ(q.parameterNames(), QStringList{QStringLiteral("CODIF")});
    // With 20 bound, CODIF = 20 matches BETA and PK_DESFOR * 10 = 20 matches BETA again, so a
    // single row comes back.
    q.setInt(u"Codif", 20);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(u"LITERAL").asText(), QStringLiteral(":CODIF"));
    EXPECT_EQ(q.field(u"NOME").asText(), QStringLiteral("BETA"));
}

// A bound value with quotes, a semicolon and a comment marker is stored and matched as plain
// characters: one row inserted, two rows in all.
TEST_F(EmbeddedDatabaseTest, AValueWithQuotesStaysData)
{
    const QString hostile = QStringLiteral("O'Brien'; DELETE FROM DESFOR; --");
    fixture.insert("DESFOR", {{"PK_DESFOR", 1}, {"CODIF", 10}, {"NOME", "ALFA"}});
    Statement insert(db, QStringLiteral("INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME) VALUES (2, 20, :NOME)"));
    insert.setText(u"NOME", hostile);
    EXPECT_EQ(insert.execute(), 1);

    Query q(db, QStringLiteral("SELECT NOME FROM DESFOR WHERE NOME = :NOME"));
    q.setText(u"NOME", hostile);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(u"NOME").asText(), hostile);
    EXPECT_EQ(countRows(db, QStringLiteral("SELECT COUNT(*) FROM DESFOR")), 2);
}

// An unknown name is refused when set and an unbound name when opening; a bound NULL equals
// nothing, so no row comes back.
TEST_F(EmbeddedDatabaseTest, UnknownOrUnboundParametersAreRefused)
{
    Query q(db, QStringLiteral("SELECT NOME FROM DESFOR WHERE CODIF = :CODIF"));
    EXPECT_THROW(q.setInt(u"OTHER", 1), EDatabaseError);
    EXPECT_THROW(q.open(), EDatabaseError); // CODIF has no value
    q.setNull(u"CODIF");
    q.open();
    EXPECT_EQ(q.recordCount(), 0);
}

// 10000.01 is above 10000 and 10000.00 is not, so only NEMPG 1 qualifies; money travels without
// rounding.
TEST_F(EmbeddedDatabaseTest, MoneyAndDateParametersKeepTheirExactValue)
{
    fixture.insert("DESPES", {{"PK_DESPES", 1},
                              {"PKEMP", 1},
                              {"NEMPG", 1},
                              {"VADEM", Money::fromScaled(1000001, -2)},
                              {"DATAE", Date::fromYmd(2026, 1, 15)}});
    fixture.insert("DESPES", {{"PK_DESPES", 2},
                              {"PKEMP", 2},
                              {"NEMPG", 2},
                              {"VADEM", Money::fromScaled(1000000, -2)},
                              {"DATAE", Date::fromYmd(2026, 1, 16)}});
    Query q(db, QStringLiteral("SELECT NEMPG FROM DESPES WHERE VADEM > :VALOR AND DATAE >= :DATAI"));
    q.setMoney(u"VALOR", Money::fromUnits(10000));
    q.setDate(u"DATAI", Date::fromYmd(2026, 1, 15));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(u"NEMPG").asInt(), 1);

    q.setDate(u"DATAI", Date()); // no date travels as NULL: nothing compares
    q.open();
    EXPECT_EQ(q.recordCount(), 0);
}

// The missing-field error is an EDatabaseError prefixed by the query's name when it has one, and
// it is not an EFDException.
TEST_F(EmbeddedDatabaseTest, FieldNotFoundNamesTheQueryAndTheField)
{
    Query q(db, QStringLiteral("SELECT CLNT1 FROM CADCLI"));
    q.setName(QStringLiteral("qrCliente"));
    q.open();
    try {
        q.field(u"mexer");
        FAIL() << "found a column the query does not have";
    } catch (const EFDException &) {
        FAIL() << "a missing field belongs to the dataset layer, not the connection layer";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("qrCliente: Field 'mexer' not found"));
    }

    Query unnamed(db, QStringLiteral("SELECT CLNT1 FROM CADCLI"));
    unnamed.open();
    try {
        unnamed.field(u"MEXER");
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field 'MEXER' not found"));
    }
}

// Field lookup ignores case, and an alias replaces the column's own name, so EMPRESA is not found.
TEST_F(EmbeddedDatabaseTest, FieldsAreFoundWithoutRegardToCase)
{
    fixture.insert("CADCLI", {{"EMPRESA", 1}, {"CLNT1", "Prefeitura"}});
    Query q(db, QStringLiteral("SELECT CLNT1, EMPRESA AS Codigo FROM CADCLI"));
    q.open();
    EXPECT_TRUE(q.hasField(u"clnt1"));
    EXPECT_TRUE(q.hasField(u"CODIGO"));
    EXPECT_FALSE(q.hasField(u"EMPRESA"));
    EXPECT_EQ(q.field(u"Clnt1").asText(), QStringLiteral("Prefeitura"));
    EXPECT_EQ(q.field(u"codigo").asInt(), 1);
}

// Every row is fetched: recordCount is the full 2500 before walking, and recNo counts from 1.
TEST_F(EmbeddedDatabaseTest, AllRowsAreFetchedAndWalked)
{
    for (int i = 1; i <= 2500; ++i)
        fixture.insert("VIEWVAPAG", {{"PK_VIEWVAPAG", i}, {"PKEMP", i}, {"VAPAG", i * 0.5}});
    Query q(db, QStringLiteral("SELECT PKEMP, VAPAG FROM VIEWVAPAG ORDER BY PKEMP"));
    q.open();
    EXPECT_EQ(q.recordCount(), 2500);
    Money total;
    int rows = 0;
    for (q.first(); !q.eof(); q.next()) {
        ++rows;
        EXPECT_EQ(q.recNo(), rows);
        total += q.field(u"VAPAG").asMoney();
    }
    EXPECT_EQ(rows, 2500);
    EXPECT_EQ(total, Money::fromScaled(156312500, -2)); // 0.5 * 2500 * 2501 / 2
    EXPECT_EQ(q.field(u"PKEMP").asInt(), 2500) << "the last row stays current at eof";
    q.first();
    // first() rewinds to the first row after eof.
    EXPECT_EQ(q.field(u"PKEMP").asInt(), 1);
}

// An empty result is at eof with recNo 0, and reading a field gives the null value instead of an
// error.
TEST_F(EmbeddedDatabaseTest, EmptyResultIsAtEofAndReadsNull)
{
    Query q(db, QStringLiteral("SELECT NOME FROM DESFOR"));
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recNo(), 0);
    EXPECT_EQ(q.field(u"NOME").asText(), QString());
}

// Reading a field of a query that was never opened raises this fixed message.
TEST_F(EmbeddedDatabaseTest, ClosedQueryRefusesToBeRead)
{
    Query q(db, QStringLiteral("SELECT NOME FROM DESFOR"));
    try {
        q.field(u"NOME");
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cannot perform this operation on a closed dataset"));
    }
}

// A second attachment sees the row at once, so the statement committed by itself.
TEST_F(EmbeddedDatabaseTest, StatementOutsideATransactionCommitsByItself)
{
    Statement(db, QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (15344)")).execute();
    Database other(fixture.params());
    other.attach();
    EXPECT_EQ(countRows(other, QStringLiteral("SELECT COUNT(*) FROM VERSAO")), 1);
}

// Leaving the scope without a commit rolls back; a statement run without a transaction joins the
// current one.
TEST_F(EmbeddedDatabaseTest, UnfinishedTransactionRollsBackAtScopeExit)
{
    {
        Transaction transaction(db);
        EXPECT_TRUE(db.inTransaction());
        Statement(db, QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (1)")).execute(); // joins it
        EXPECT_EQ(countRows(db, QStringLiteral("SELECT COUNT(*) FROM VERSAO")), 1);
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(countRows(db, QStringLiteral("SELECT COUNT(*) FROM VERSAO")), 0);

    {
        // A statement given the transaction explicitly is saved by its commit, and the committed
        // transaction becomes inactive.
        Transaction transaction(db);
        Statement(db, QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (2)")).execute(transaction);
        transaction.commit();
        EXPECT_FALSE(transaction.isActive());
    }
    EXPECT_EQ(countRows(db, QStringLiteral("SELECT COUNT(*) FROM VERSAO")), 1);
}

// Detach commits the transaction still open, so the row is there after reattaching.
TEST_F(EmbeddedDatabaseTest, DetachCommitsTheOpenTransaction)
{
    Transaction transaction(db);
    Statement(db, QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (7)")).execute();
    db.detach();
    EXPECT_FALSE(transaction.isActive());
    db.attach();
    EXPECT_EQ(countRows(db, QStringLiteral("SELECT COUNT(*) FROM VERSAO")), 1);
}

// A transaction that the database ended must say so at its next use: a commit that does nothing
// would report a lost write as saved.
void expectReleased(const std::function<void()> &use, const QString &outcome)
{
    try {
        use();
        ADD_FAILURE() << "a transaction let go by its database was used without an error";
    } catch (const EFDException &e) {
        EXPECT_EQ(e.statusCode(), isc_bad_trans_handle);
        EXPECT_TRUE(e.message().contains(outcome)) << e.message().toStdString();
    }
}

TEST_F(EmbeddedDatabaseTest, DetachLetsGoOfItsTransactions)
{
    // An internal transaction counts as work in progress but is not current, so statements do not
    // join it.
    Transaction internal(db, Transaction::Internal{});
    // The layer's own transaction is work in progress too, though statements do not join it.
    EXPECT_TRUE(db.inTransaction());
    EXPECT_EQ(db.currentTransaction(), nullptr);
    Transaction transaction(db);
    EXPECT_EQ(db.currentTransaction(), &transaction);
    Statement(db, QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (8)")).execute();
    // The messages below show that detach committed the current transaction and undid the internal
    // one, and the row written is kept.
    db.detach();
    EXPECT_FALSE(transaction.isActive());
    EXPECT_FALSE(internal.isActive());
    expectReleased([&] { transaction.commit(); }, QStringLiteral("foi gravada"));
    expectReleased([&] { transaction.rollback(); }, QStringLiteral("foi gravada"));
    expectReleased([&] { internal.commit(); }, QStringLiteral("foi desfeita"));
    expectReleased([&] { (void)internal.handle(); }, QStringLiteral("foi desfeita"));
    expectReleased([&] { (void)transaction.database(); }, QStringLiteral("foi gravada"));

    db.attach();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(countRows(db, QStringLiteral("SELECT COUNT(*) FROM VERSAO")), 1);
}

// Destroying the Database while a transaction is alive rolls the transaction back; destroying the
// transaction afterwards is fine, and the fixture's database sees no row.
TEST_F(EmbeddedDatabaseTest, TransactionThatOutlivesItsDatabaseFailsOnUseAndIsSafeToDestroy)
{
    auto other = std::make_unique<Database>(fixture.params());
    other->attach();
    auto transaction = std::make_unique<Transaction>(*other);
    Statement(*other, QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (9)")).execute(*transaction);
    other.reset();
    EXPECT_FALSE(transaction->isActive());
    expectReleased([&] { transaction->commit(); }, QStringLiteral("foi desfeita"));
    transaction.reset();
    EXPECT_EQ(countRows(db, QStringLiteral("SELECT COUNT(*) FROM VERSAO")), 0);
}

// The owner may be unwinding an error: what was half-done must not be saved.
TEST_F(EmbeddedDatabaseTest, DestroyingTheDatabaseRollsBackTheOpenTransaction)
{
    // Held outside the try so that it outlives the Database destroyed while the error unwinds.
    std::unique_ptr<Transaction> transaction; // kept elsewhere, e.g. by a service
    try {
        Database other(fixture.params());
        other.attach();
        transaction = std::make_unique<Transaction>(other);
        Statement(other, QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (10)")).execute();
        throw std::runtime_error("falha no meio do trabalho");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(transaction->isActive());
    // Another attachment finds no row, so the insert was rolled back.
    EXPECT_EQ(countRows(db, QStringLiteral("SELECT COUNT(*) FROM VERSAO")), 0);
}

// After a drop, the open transaction reports that it was undone; the one already committed has
// nothing to tell, but its handle can no longer be used.
TEST_F(EmbeddedDatabaseTest, DroppingTheDatabaseLetsGoOfItsTransactions)
{
    ConnectionParams params = fixture.params();
    params.database = QDir(fixture.folder()).filePath(QStringLiteral("DROPPED.FDB"));
    auto dropped = std::make_unique<Database>(params);
    dropped->create();
    Transaction open(*dropped);
    auto finished = std::make_unique<Transaction>(*dropped);
    finished->commit();
    dropped->drop();
    dropped.reset();
    expectReleased([&] { open.commit(); }, QStringLiteral("foi desfeita"));
    finished->commit(); // finished by its own hand before: nothing to tell
    expectReleased([&] { (void)finished->handle(); }, QStringLiteral("não pode mais ser usada"));
    finished.reset();
}

// A query whose preparation fails after the statement itself was prepared, once.
class QueryFailingOnceWhilePreparing : public Query
{
public:
    using Query::Query;

protected:
    void prepared() override
    {
        // std::exchange returns the flag and clears it, so only the first preparation throws and
        // later ones reach the base class.
        if (std::exchange(m_fail, false))
            throw EFDException(QStringLiteral("falha ao ler as colunas"));
        Query::prepared();
    }

private:
    bool m_fail = true;
};

// After a failed preparation the next open prepares again instead of reusing a half-prepared
// statement.
TEST_F(EmbeddedDatabaseTest, AStatementWhosePreparationFailedIsPreparedAgain)
{
    fixture.insert("VERSAO", {{"NROSCRIPT", 15345}});
    QueryFailingOnceWhilePreparing q(db, QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
    EXPECT_THROW(q.open(), EFDException);
    q.open();
    EXPECT_EQ(q.field(u"NROSCRIPT").asInt(), 15345);
}

// The client clears a status at the start of every call made with it: a failure that is not
// checked before the next call is gone, which is why the layer checks each call on its own.
TEST(FirebirdStatusTest, AFailureIsGoneAtTheNextCallUnlessCheckedAtOnce)
{
    firebird::Status status;
    // A metadata builder with one item; the Handle owns it and releases it at scope end.
    Firebird::IMetadataBuilder *builder = firebird::Client::master()->getMetadataBuilder(status.get(), 1);
    status.check();
    firebird::Handle<Firebird::IMetadataBuilder> ownedBuilder(builder);
    builder->setType(status.get(), 0, SQL_LONG);
    status.check();
    builder->setLength(status.get(), 0, 4);
    status.check();
    firebird::Handle<Firebird::IMessageMetadata> meta(builder->getMetadata(status.get()));
    status.check();

    // Index 5 is out of range, so the status fails, and the very next call clears it even though
    // that failure was never checked.
    meta->getType(status.get(), 5); // there is no sixth item
    ASSERT_TRUE(status.failed());
    meta->getType(status.get(), 0);
    EXPECT_FALSE(status.failed());

    try {
        (void)status.checked(meta->getType(status.get(), 5));
        ADD_FAILURE() << "a failed call was not raised";
    } catch (const EFDException &e) {
        EXPECT_EQ(e.statusCode(), isc_invalid_index_val);
    }
}

// A query prepared on the old attachment opens again after detach and attach.
TEST_F(EmbeddedDatabaseTest, PreparedQueryWorksAgainAfterReconnecting)
{
    fixture.insert("VERSAO", {{"NROSCRIPT", 15344}});
    Query q(db, QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
    q.open();
    EXPECT_EQ(q.field(u"NROSCRIPT").asInt(), 15344);
    db.detach();
    db.attach();
    q.open();
    EXPECT_EQ(q.field(u"NROSCRIPT").asInt(), 15344);
}

// A detached database without a handler refuses to run; once a handler is set, running the query
// calls it once and the query succeeds through the attachment it made.
TEST_F(EmbeddedDatabaseTest, DetachedDatabaseConnectsThroughItsHandler)
{
    db.detach();
    Query q(db, QStringLiteral("SELECT COUNT(*) AS N FROM CADCLI"));
    EXPECT_THROW(q.open(), EFDException);

    int calls = 0;
    db.setConnectHandler([&calls](Database &d) {
        ++calls;
        d.attach();
    });
    q.open();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(db.isAttached());
    EXPECT_EQ(q.field(u"N").asInt(), 0);
}

struct FailureCase
{
    const char *what;
    const char *sql;
    long code; // 0: not a status-code failure
    const char *textPart;
};

// Each FailureCase below runs as its own test instance.
class StatusTranslationTest : public ::testing::TestWithParam<FailureCase>
{ };

// Each kind of failure is matched by its own catch: a status code checks errorCode, a generic
// failure expects code 0, and a structure failure checks statusCode and the start of its text.
TEST_P(StatusTranslationTest, FirebirdFailuresArriveAsTheirKind)
{
    test::FixtureDatabase fixture;
    // These rows give the duplicate key and the truncating update a row to hit, while FK value 99
    // has no parent row.
    fixture.insert("CONFIG_QALO", {{"PK_CONFIG_QALO", 1}, {"MODULO", "CONTAS"}});
    fixture.insert("DESFOR", {{"PK_DESFOR", 1}, {"CODIF", 10}});
    const FailureCase &c = GetParam();
    try {
        Statement(fixture.database(), QString::fromUtf8(c.sql)).execute();
        FAIL() << c.what << ": nothing raised";
    } catch (const EIBInterBaseError &e) {
        EXPECT_EQ(e.errorCode(), c.code) << c.what << ": " << e.what();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.textPart))) << e.what();
    } catch (const EFDException &e) {
        EXPECT_EQ(c.code, 0) << c.what << ": expected status code " << c.code << ", got " << e.what();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.textPart))) << e.what();
    } catch (const vediv::EStructureError &e) {
        // A missing table or column: the name on the second line, for the structure messages.
        EXPECT_EQ(e.statusCode(), c.code) << c.what << ": " << e.what();
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.textPart))) << e.what();
    }
}

// describedBy names each instance after its what text.
INSTANTIATE_TEST_SUITE_P(
    Failures, StatusTranslationTest,
    ::testing::Values(
        FailureCase{"unique key", "INSERT INTO DESFOR (PK_DESFOR, CODIF) VALUES (1, 11)", 335544665, "PK_DESFOR"},
        FailureCase{"foreign key",
                    "INSERT INTO CONFIG_QALO_EMPRESA (PK_CONFIG_QALO_EMPRESA, FK_CONFIG_QALO) VALUES (1, 99)",
                    335544466, "FK_CONFIG_QALO_EMPRESA"},
        FailureCase{"truncation", "UPDATE DESFOR SET INSMF = '12345678901234567890123'", 335544321, "truncation"},
        FailureCase{"table unknown", "SELECT * FROM NAO_EXISTE", isc_dsql_error, "Table unknown\nNAO_EXISTE\n"},
        FailureCase{"column unknown", "SELECT NAO_EXISTE FROM CADCLI", isc_dsql_error, "Column unknown\nNAO_EXISTE\n"},
        FailureCase{"not null", "INSERT INTO DESFOR (PK_DESFOR) VALUES (5)", 0, "CODIF"}),
    vediv::testing::describedBy([](const FailureCase &c) { return c.what; }));

// A statement that returns no rows cannot be opened, but execute runs it and returns the number of
// rows it changed, here 0.
TEST_F(EmbeddedDatabaseTest, OpeningAStatementWithoutRowsIsRefused)
{
    Query q(db, QStringLiteral("UPDATE CADCLI SET EST = 'SP'"));
    EXPECT_THROW(q.open(), EFDException);
    EXPECT_EQ(q.execute(), 0);
}

TEST_F(EmbeddedDatabaseTest, ProcedureWithoutResultRunsAsAStatement)
{
    // The bound value is read back below from the USER_SESSION context under the name _DB.
    Statement context(db, QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('_DB', :VALOR)"));
    context.setText(u"VALOR", u"-1");
    context.execute();
    Query q(db, QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', '_DB') AS V FROM RDB$DATABASE"));
    q.open();
    EXPECT_EQ(q.field(u"V").asText(), QStringLiteral("-1"));
}

// insert fills the required PK_DESPES and PKEMP with distinct values on its own, and refuses a
// column the table lacks with EDatabaseError.
TEST_F(EmbeddedDatabaseTest, FixtureFillsRequiredColumnsWithDistinctValues)
{
    fixture.insert("DESPES", {{"NEMPG", 10}});
    fixture.insert("DESPES", {{"NEMPG", 11}});
    Query q(db, QStringLiteral("SELECT COUNT(DISTINCT PK_DESPES) AS K, COUNT(DISTINCT PKEMP) AS E FROM DESPES"));
    q.open();
    EXPECT_EQ(q.field(u"K").asInt(), 2);
    EXPECT_EQ(q.field(u"E").asInt(), 2);
    EXPECT_THROW(fixture.insert("DESPES", {{"NAO_EXISTE", 1}}), EDatabaseError);
}

} // namespace

// A stop asked from another thread (the batch tool's signal thread) ends a long query at once with
// the engine's "operation was cancelled", and the attachment stays usable.
TEST_F(EmbeddedDatabaseTest, ALongQueryIsCancelledFromAnotherThread)
{
    // Tens of millions of rows counted: seconds of engine work with no row coming back meanwhile.
    Query slow(db, QStringLiteral("SELECT COUNT(*) FROM RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C"));
    // The stop is asked once a second attachment sees the query running (at most a minute later:
    // then it is asked all the same, so that the test ends, and the test fails).
    std::atomic<bool> openReturned{false};
    // Set by the watcher only when it saw the query running; the test fails if this stays false.
    std::atomic<bool> seenRunning{false};
    QString watchFailure;
    // The watcher uses its own attachment, so its polling never competes with the running query.
    std::thread canceller([&] {
        try {
            Database watcher(fixture.params());
            watcher.attach();
            // Polling stops once the query is seen, once open has returned, or after sixty
            // seconds.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!openReturned && std::chrono::steady_clock::now() < giveUp) {
                // A new transaction at each look: the monitoring tables are a snapshot per transaction.
                Query running(watcher, QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS "
                                                      "WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                                      "AND MON$SQL_TEXT CONTAINING 'RDB$FIELDS C'"));
                running.open();
                if (running.fieldAt(0).asInt() > 0) {
                    seenRunning = true;
                    break;
                }
                std::this_thread::yield();
            }
            watcher.detach(); // before the stop, which reaches every attached database
        } catch (const std::exception &e) {
            watchFailure = QString::fromUtf8(e.what());
        }
        // Called even after a failed or timed-out watch, so open always returns and the test can
        // end.
        Database::cancelRunningOperations();
    });
    const auto started = std::chrono::steady_clock::now();
    bool failed = false;
    QString text;
    try {
        slow.open();
    } catch (const Exception &e) {
        failed = true;
        text = e.message();
    }
    // Stops the watcher's loop if open ended before the query was seen.
    openReturned = true;
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Joined before watchFailure and seenRunning are read, since the thread writes them.
    canceller.join();
    std::printf("cancelled after %.2f s: %s\n", seconds, text.toUtf8().constData());
    EXPECT_EQ(watchFailure, QString());
    EXPECT_TRUE(seenRunning) << "the query was never seen running";
    EXPECT_TRUE(failed);
    // The engine's own text for isc_cancelled (the layer passes it on as it is).
    EXPECT_TRUE(text.contains(QStringLiteral("operation was cancelled"))) << text.toStdString();
    // The cancelled attachment still answers queries.
    EXPECT_EQ(countRows(db, QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE")), 1);
}

// Nothing attached, or a database already let go: the cancellation has nothing to do and no
// attachment of an earlier Database is touched.
TEST_F(EmbeddedDatabaseTest, CancellingWithNothingRunningLeavesTheNextQueryAlone)
{
    // With nothing attached, cancelling does nothing, and the next attachment works normally.
    db.detach();
    Database::cancelRunningOperations();
    db.attach();
    EXPECT_EQ(countRows(db, QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE")), 1);
}

namespace {

// Rows handed over as they are fetched: each is the current row while the callback runs, nothing
// is kept, the query ends closed and can run again; a failing callback stops the fetch. Equal
// texts read through a pool share one copy.
TEST_F(EmbeddedDatabaseTest, RowsHandedOverOneByOneAndTextsShared)
{
    Query q(db, QStringLiteral("SELECT N, TRIM(CASE WHEN MOD(N, 2) = 0 THEN 'par' ELSE 'ímpar' END) AS T "
                               "FROM "
                               "(SELECT 1 AS N FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE UNION ALL "
                               "SELECT 3 FROM RDB$DATABASE UNION ALL SELECT 4 FROM RDB$DATABASE) ORDER BY N"));
    firebird::TextPool pool;
    std::vector<int> numbers;
    QStringList texts;
    // The callback runs once per fetched row, with recordCount equal to the rows seen so far, and
    // forEachRow returns the total, 4.
    EXPECT_EQ(q.forEachRow([&] {
        numbers.push_back(q.field(u"N").asInt());
        texts << pool.text(q.field(u"T"));
        EXPECT_EQ(q.recordCount(), int(numbers.size()));
    }),
              4);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("ímpar"), QStringLiteral("par"), QStringLiteral("ímpar"),
                                  QStringLiteral("par")}));
    // Equal texts read through the pool share storage: rows 1 and 3, and rows 2 and 4.
    EXPECT_EQ(texts[0].constData(), texts[2].constData());
    EXPECT_EQ(texts[1].constData(), texts[3].constData());
    EXPECT_FALSE(q.isOpen());

    int seen = 0;
    // A throwing callback stops the fetch at its second row, lets the exception through and leaves
    // the query closed.
    EXPECT_THROW(q.forEachRow([&] {
        if (++seen == 2)
            throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(seen, 2);
    EXPECT_FALSE(q.isOpen());
    // After that stop the query opens again and reads all 4 rows.
    q.open();
    EXPECT_EQ(q.recordCount(), 4);
}

} // namespace
