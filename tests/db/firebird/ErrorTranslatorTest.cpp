/*
 * These tests pin down how ErrorTranslator turns Firebird status codes into the program's
 * exception types. kindOf sorts a primary code into InterBase, ConnectionLost or Layer. raise
 * throws according to the first code of its list and keeps that code on the exception:
 * EIBInterBaseError for handler codes, EFDException for lost connections and other layer codes,
 * and EStructureError for an unknown table or column. codesOf and stringAfter walk a raw status
 * vector of tag/value entries that ends at isc_arg_end.
 */
#include "db/firebird/ErrorTranslator.h"
#include "ParamNames.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>

using vediv::EDatabaseError;
using vediv::EFDException;
using vediv::EIBInterBaseError;
using vediv::firebird::ErrorTranslator;
using Kind = vediv::firebird::ErrorTranslator::Kind;

namespace {

// One row of the kind table: a primary status code and the kind kindOf must give for it.
struct KindCase
{
    long code;
    Kind kind;
};

// Empty fixture; it only supplies KindCase as the parameter type for TEST_P.
class ErrorKindTest : public ::testing::TestWithParam<KindCase>
{ };

TEST_P(ErrorKindTest, PrimaryCodeDecidesTheKind)
{
    // The code is streamed into the failure text so a failing row can be told apart from the
    // others.
    EXPECT_EQ(ErrorTranslator::kindOf(GetParam().code), GetParam().kind) << GetParam().code;
}

// Each case is named from its code through describedBy, e.g. "Code335544665"; code 0 checks that a
// zero code falls to Layer.
INSTANTIATE_TEST_SUITE_P(Codes, ErrorKindTest,
                         ::testing::Values(KindCase{335544665, Kind::InterBase},      // unique key violation
                                           KindCase{335544466, Kind::InterBase},      // foreign key
                                           KindCase{335544472, Kind::InterBase},      // login refused
                                           KindCase{335544321, Kind::InterBase},      // string truncation
                                           KindCase{335544375, Kind::InterBase},      // unavailable database
                                           KindCase{335544721, Kind::ConnectionLost}, // network error
                                           KindCase{335544726, Kind::ConnectionLost}, // read error
                                           KindCase{335544727, Kind::ConnectionLost}, // write error
                                           KindCase{335544741, Kind::ConnectionLost}, // connection lost
                                           KindCase{335544856, Kind::ConnectionLost}, // connection shutdown
                                           KindCase{335544569, Kind::Layer}, // dynamic SQL error (table unknown)
                                           KindCase{335544344, Kind::Layer}, // I/O error: missing file
                                           KindCase{335544347, Kind::Layer}, // NOT NULL violation
                                           KindCase{335544752, Kind::Layer}, // no message of the handler's
                                           KindCase{0, Kind::Layer}),
                         vediv::testing::describedBy([](const KindCase &c) {
                             return QStringLiteral("Code%1").arg(c.code);
                         }));

// Only the first code counts: the second code in the list does not change the kind, and
// errorCode() returns the first one.
TEST(ErrorTranslatorTest, HandlerCodeBecomesInterBaseErrorWithThatCode)
{
    const QString text = QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_X\" on table \"X\"");
    // The first matching catch clause wins, so listing the wanted type here means any other type
    // escapes and fails the test.
    try {
        ErrorTranslator::raise({335544665, 335545072}, text);
        FAIL() << "nothing raised";
    } catch (const EIBInterBaseError &e) {
        EXPECT_EQ(e.errorCode(), 335544665);
        EXPECT_EQ(e.message(), text);
    }
}

// EIBInterBaseError is caught before EFDException, so a throw of the status-code type fails the
// test instead of reaching the general handler.
TEST(ErrorTranslatorTest, NetworkFailureTakesTheReconnectionPathWithFirebirdsText)
{
    // Firebird's text already carries the "Unable to complete" wording, so the message must come
    // through unchanged.
    const QString text = QStringLiteral("Unable to complete network request to host \"127.0.0.1\".\n"
                                        "-Failed to establish a connection.");
    try {
        ErrorTranslator::raise({335544721, 335544722}, text);
        FAIL() << "nothing raised";
    } catch (const EIBInterBaseError &) {
        FAIL() << "a lost connection must not take the status-code path";
    } catch (const EFDException &e) {
        EXPECT_EQ(e.message(), text);
    }
}

// When the text lacks that wording, raise adds it in front. The upper-case comparison ignores its
// case, and endsWith checks that the original text is still the tail.
TEST(ErrorTranslatorTest, LostConnectionWithoutTheWordsStillCarriesThem)
{
    const QString text = QStringLiteral("Connection lost to database");
    try {
        ErrorTranslator::raise({335544741}, text);
        FAIL() << "nothing raised";
    } catch (const EIBInterBaseError &) {
        FAIL() << "a lost connection must not take the status-code path";
    } catch (const EFDException &e) {
        EXPECT_TRUE(e.message().toUpper().contains(QStringLiteral("UNABLE TO COMPLETE"))) << e.what();
        EXPECT_TRUE(e.message().endsWith(text)) << e.what();
    }
}

// Codes of the Layer kind keep Firebird's whole multi-line text as the message.
TEST(ErrorTranslatorTest, OtherCodesAreLayerErrorsWithFirebirdsText)
{
    const QString text =
        QStringLiteral("Dynamic SQL Error\n-SQL error code = -104\n-Token unknown - line 1, column 8\n-FOO");
    try {
        ErrorTranslator::raise({isc_dsql_error, isc_sqlerr, isc_dsql_token_unk_err, isc_random}, text);
        FAIL() << "nothing raised";
    } catch (const EIBInterBaseError &) {
        FAIL() << "an unlisted code as EIBInterBaseError would show the clerk nothing";
    } catch (const EFDException &e) {
        EXPECT_EQ(e.message(), text);
    }
}

// name becomes the test name suffix, codes is the status list passed to raise, and expectedStart
// is the heading expected at the start of the message.
struct StructureCase
{
    const char *name;
    std::vector<long> codes;
    QString expectedStart;
};

class StructureFailure : public ::testing::TestWithParam<StructureCase>
{ };

// A missing table or column is a fault of the database's structure, shown as such with its name.
TEST_P(StructureFailure, IsRaisedWithTheNameOnTheSecondLineAndKeepsItsCode)
{
    const QString text = QStringLiteral("Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-FOO");
    try {
        // The third argument is the object name, which raise puts on the second line of the
        // message.
        ErrorTranslator::raise(GetParam().codes, text, QStringLiteral("FOO"));
        FAIL() << "nothing raised";
    } catch (const vediv::EDatabaseError &) {
        FAIL() << "a structure failure must not take the connection layer's path";
    } catch (const vediv::EStructureError &e) {
        // For TableUnknown the whole message is "Table unknown\nFOO\n" followed by the original
        // text.
        EXPECT_EQ(e.message(), GetParam().expectedStart + QStringLiteral("\nFOO\n") + text);
        // The status code stays the list's first code, not the relation or field code that chose
        // the heading.
        EXPECT_EQ(e.statusCode(), isc_dsql_error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, StructureFailure,
    ::testing::Values(StructureCase{"TableUnknown",
                                    {isc_dsql_error, isc_sqlerr, isc_dsql_relation_err, isc_random},
                                    QStringLiteral("Table unknown")},
                      StructureCase{"ColumnUnknown",
                                    {isc_dsql_error, isc_sqlerr, isc_dsql_field_err, isc_random},
                                    QStringLiteral("Column unknown")}),
    [](const ::testing::TestParamInfo<StructureCase> &info) { return std::string(info.param.name); });

// Each code is raised alone, covering both the connection-lost and the handler paths, and the
// caught exception must report that same code.
TEST(ErrorTranslatorTest, EveryFailureKeepsItsPrimaryCode)
{
    // The long() casts give the braced list one element type, so it deduces as an
    // initializer_list<long>.
    for (const long code :
         {long(isc_network_error), long(isc_lost_db_connection), long(isc_io_error), long(isc_unique_key_violation)}) {
        try {
            ErrorTranslator::raise({code}, QStringLiteral("x"));
        } catch (const EFDException &e) {
            EXPECT_EQ(e.statusCode(), code);
        }
    }
}

TEST(ErrorTranslatorTest, TheNameOfAnUnknownTableFollowsItsCode)
{
    // Most entries are a tag followed by one value, and string values are pointers stored as
    // intptr_t. Here the relation code is followed by a further gds entry before the string, so
    // stringAfter returns the next string argument after the code, not only an adjacent one.
    const intptr_t vector[] = {
        isc_arg_gds, isc_dsql_error,          isc_arg_gds,    isc_sqlerr, isc_arg_number, -204,
        isc_arg_gds, isc_dsql_relation_err,   isc_arg_gds,    isc_random, isc_arg_string, intptr_t("CADCLI"),
        isc_arg_gds, isc_dsql_line_col_error, isc_arg_number, 1,          isc_arg_number, 15,
        isc_arg_end};
    EXPECT_EQ(ErrorTranslator::stringAfter(vector, isc_dsql_relation_err), QStringLiteral("CADCLI"));
    // A code absent from the vector and a null vector both yield an empty QString.
    EXPECT_EQ(ErrorTranslator::stringAfter(vector, isc_dsql_field_err), QString());
    EXPECT_EQ(ErrorTranslator::stringAfter(nullptr, isc_dsql_relation_err), QString());
}

TEST(ErrorTranslatorTest, CodesAreReadFromEveryArgumentKindOfTheVector)
{
    static const char cstring[] = "abc";
    // isc_arg_cstring takes two values, a length and then a pointer, while isc_arg_interpreted and
    // isc_arg_sql_state take one pointer each. The walker must skip each of these correctly to
    // reach the later gds codes.
    const intptr_t vector[] = {isc_arg_gds,       335544569,
                               isc_arg_string,    intptr_t("x"),
                               isc_arg_number,    42,
                               isc_arg_cstring,   3,
                               intptr_t(cstring), isc_arg_gds,
                               335544580,         isc_arg_interpreted,
                               intptr_t("text"),  isc_arg_sql_state,
                               intptr_t("42S02"), isc_arg_gds,
                               335544382,         isc_arg_end};
    // Only the isc_arg_gds values are collected, in vector order, and a null vector gives an empty
    // list.
    EXPECT_EQ(ErrorTranslator::codesOf(vector), (std::vector<long>{335544569, 335544580, 335544382}));
    EXPECT_TRUE(ErrorTranslator::codesOf(nullptr).empty());
}

} // namespace
