/*
 * Drives the application's top-level failure handler through its ports: a fake connection records
 * what it is asked to do, and a harness collects every box the handler would show. A failure whose
 * text holds the network message shows a connection box, adds the masked parameter list unless it
 * came from the connection layer, and then tags, closes and reopens the connection; other texts
 * get a translated box. Further tests cover failure classification, recognising the server program
 * by file name, the installer hook, reading a tracer from process status text and the support
 * contact default.
 */
#include "errors/AppException.h"
#include "core/Exceptions.h"
#include "errors/DebuggerPresence.h"
#include "errors/FailureClassification.h"
#include "errors/SupportContact.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vediv;
using namespace vediv::errors;

namespace {

// DM.Conexao as the handler sees it, recording what it is asked to do.
class RecordingConnection : public IReconnectableConnection
{
public:
    // The handler shows this list in its second box; the expected MaskedList keeps DriverName but
    // replaces the user name and password values with asterisks.
    QString parameterListText() const override
    {
        return QStringLiteral("DriverName=Firebird\r\nUser_Name=FISCAL\r\nPassword=s3cr3t\r\n");
    }
    QStringList secrets() const override
    {
        return {QStringLiteral("QALOADM8"), QStringLiteral("FISCAL"), QStringLiteral("hvbn"), QStringLiteral("s3cr3t")};
    }
    // Each call appends to steps, so a test compares the exact order of tag, close and open.
    void setTag(int tag) override { steps << QStringLiteral("tag %1").arg(tag); }
    void close() override { steps << QStringLiteral("close"); }
    void open() override
    {
        steps << QStringLiteral("open");
        // When failOpen is set, the reopen fails with the same network message, as if the server
        // were still unreachable.
        if (failOpen)
            throw EFDException(QStringLiteral("unable to complete network request to host \"db\""), 335544721);
    }

    QStringList steps;
    bool failOpen = false;
};

// handler() builds a new AppException bound to this harness; its lambdas capture this, so the
// harness must outlive the handler.
struct Harness
{
    RecordingConnection connection;
    bool hasConnection = true;
    QList<ErrorBox> boxes;
    std::function<void()> whileBoxOpen;

    AppException handler()
    {
        AppException::Ports ports;
        // After recording the box, whileBoxOpen runs at most once: std::exchange clears it before
        // the call, so a nested failure raised from it shows its box without starting another
        // nested call.
        ports.showBox = [this](const ErrorBox &box) {
            boxes << box;
            if (whileBoxOpen) {
                auto again = std::exchange(whileBoxOpen, nullptr);
                again();
            }
        };
        // Returning null stands for no data module; otherwise the aliasing shared_ptr constructor
        // with an empty owner points at the member without owning it, so releasing the pointer
        // never deletes part of the harness.
        ports.conexao = [this]() -> std::shared_ptr<IReconnectableConnection> {
            if (!hasConnection)
                return nullptr;
            return std::shared_ptr<IReconnectableConnection>(std::shared_ptr<void>(), &connection);
        };
        // No debugger and the default contact, so box texts do not depend on the machine running
        // the tests.
        ports.debuggerAttached = [] { return false; };
        ports.supportContact = [] { return SupportContact::defaultContact(); };
        return AppException(std::move(ports));
    }

    QStringList texts() const
    {
        QStringList out;
        for (const ErrorBox &b : boxes)
            out << b.text;
        return out;
    }
};

const QString Unable = QStringLiteral("unable to complete network request");
const QString Connection = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");
const QString MaskedList = QStringLiteral("DriverName=Firebird\r\nUser_Name=***********\r\nPassword=***********\r\n");

// raise throws the failure; boxes are the expected box texts in order, and steps the expected
// connection calls.
struct ReconnectCase
{
    const char *name;
    std::function<void()> raise;
    QStringList boxes;
    QStringList steps;
};

class Reconnecting : public ::testing::TestWithParam<ReconnectCase>
{ };

// The failure is really thrown and caught so that current_exception carries its true dynamic type
// to the handler.
TEST_P(Reconnecting, ShowsTheBoxesThenReopensDmConexao)
{
    Harness h;
    try {
        GetParam().raise();
    } catch (...) {
        h.handler()(std::current_exception());
    }
    EXPECT_EQ(h.texts(), GetParam().boxes);
    EXPECT_EQ(h.connection.steps, GetParam().steps);
}

// The connection-layer failure gives one box; the dataset-layer and standard failures add the
// masked list, and only the standard one gets tag 33 before reopening. A key violation text is
// translated and never touches the connection.
INSTANTIATE_TEST_SUITE_P(
    Variants, Reconnecting,
    ::testing::Values(ReconnectCase{"Variant1_ConnectionLayer",
                                    [] { throw EFDException(Unable, 335544721); },
                                    {Connection + Unable},
                                    {QStringLiteral("tag 1"), QStringLiteral("close"), QStringLiteral("open")}},
                      ReconnectCase{"Variant2_DatasetLayer",
                                    [] { throw EDatabaseError(Unable); },
                                    {Connection + Unable, MaskedList},
                                    {QStringLiteral("tag 1"), QStringLiteral("close"), QStringLiteral("open")}},
                      ReconnectCase{"Variant3_AnyOtherFailure",
                                    [] { throw std::runtime_error("unable to complete network request"); },
                                    {Connection + Unable, MaskedList},
                                    {QStringLiteral("tag 1"), QStringLiteral("close"), QStringLiteral("tag 33"),
                                     QStringLiteral("open")}},
                      ReconnectCase{"NoReconnectionForOtherMessages",
                                    [] { throw EFDException(QStringLiteral("Key violation")); },
                                    {QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!")},
                                    {}}),
    [](const ::testing::TestParamInfo<ReconnectCase> &info) { return std::string(info.param.name); });

// With no connection to reopen, even a failure that would add the masked list stops after the
// connection box.
TEST(AppExceptionTest, WithoutTheDataModuleOnlyTheFirstBoxIsShown)
{
    Harness h;
    h.hasConnection = false;
    h.handler()(std::make_exception_ptr(Exception(Unable)));
    EXPECT_EQ(h.texts(), QStringList{Connection + Unable});
}

// A reopen that throws ends the sequence at open with no second tag or close; its own message,
// with the connection prefix, becomes the second and last box.
TEST(AppExceptionTest, FailureWhileReopeningIsShownAndNotReconnectedAgain)
{
    Harness h;
    h.connection.failOpen = true;
    h.handler()(std::make_exception_ptr(EFDException(Unable, 335544721)));
    EXPECT_EQ(h.connection.steps,
              (QStringList{QStringLiteral("tag 1"), QStringLiteral("close"), QStringLiteral("open")}));
    ASSERT_EQ(h.boxes.size(), 2);
    EXPECT_EQ(h.boxes[1].text, Connection + QStringLiteral("unable to complete network request to host \"db\""));
}

// The nested failure is raised while the first box is showing and must get the same translated
// box, not be swallowed or blocked.
TEST(AppExceptionTest, SecondFailureWhileABoxIsOpenIsHandledLikeTheFirst)
{
    Harness h;
    AppException handler = h.handler();
    h.whileBoxOpen = [&] { handler(std::make_exception_ptr(EDatabaseError(QStringLiteral("Record/Key deleted")))); };
    handler(std::make_exception_ptr(EDatabaseError(QStringLiteral("Record/Key deleted"))));
    EXPECT_EQ(h.texts(), (QStringList{QStringLiteral("Este registro foi excluído por outro usuário!!"),
                                      QStringLiteral("Este registro foi excluído por outro usuário!!")}));
}

// Only showBox is set and it throws; the handler must absorb that and any unset port rather than
// let an exception out.
TEST(AppExceptionTest, AFailingBoxNeverEscapes)
{
    AppException::Ports ports;
    ports.showBox = [](const ErrorBox &) { throw std::runtime_error("no screen"); };
    EXPECT_NO_THROW(AppException(std::move(ports))(std::make_exception_ptr(Exception(QStringLiteral("x")))));
}

struct KindCase
{
    const char *name;
    std::exception_ptr failure;
    Failure expected;
};

class Classification : public ::testing::TestWithParam<KindCase>
{ };

// classifyFailure maps an exception pointer to a kind, a status code and a text; a class with no
// kind of its own falls to Other but keeps its code, and a non-exception value such as 42 gives
// Other, 0 and empty text.
TEST_P(Classification, ASubclassCountsAsItsBase)
{
    const Failure f = classifyFailure(GetParam().failure);
    EXPECT_EQ(f.kind, GetParam().expected.kind);
    EXPECT_EQ(f.statusCode, GetParam().expected.statusCode);
    EXPECT_EQ(f.text, GetParam().expected.text);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Classification,
    ::testing::Values(KindCase{"InterBase",
                               std::make_exception_ptr(EIBInterBaseError(QStringLiteral("m"), 335544665)),
                               {FailureKind::InterBase, 335544665, QStringLiteral("m")}},
                      KindCase{"FDExceptionKeepsItsCode",
                               std::make_exception_ptr(EFDException(QStringLiteral("m"), 335544741)),
                               {FailureKind::FDException, 335544741, QStringLiteral("m")}},
                      KindCase{"DatabaseError",
                               std::make_exception_ptr(EDatabaseError(QStringLiteral("m"))),
                               {FailureKind::DatabaseError, 0, QStringLiteral("m")}},
                      KindCase{"ConvertError",
                               std::make_exception_ptr(EConvertError(QStringLiteral("m"))),
                               {FailureKind::ConvertError, 0, QStringLiteral("m")}},
                      KindCase{"AccessViolation",
                               std::make_exception_ptr(EAccessViolation(QStringLiteral("m"))),
                               {FailureKind::AccessViolation, 0, QStringLiteral("m")}},
                      KindCase{"StructureIsOfNoListedKind",
                               std::make_exception_ptr(EStructureError(QStringLiteral("m"), 335544580)),
                               {FailureKind::Other, 335544580, QStringLiteral("m")}},
                      KindCase{"FileError",
                               std::make_exception_ptr(EFileError(QStringLiteral("m"))),
                               {FailureKind::Other, 0, QStringLiteral("m")}},
                      KindCase{"StandardException",
                               std::make_exception_ptr(std::runtime_error("não")),
                               {FailureKind::Other, 0, QStringLiteral("não")}},
                      KindCase{"Anything", std::make_exception_ptr(42), {FailureKind::Other, 0, QString()}}),
    [](const ::testing::TestParamInfo<KindCase> &info) { return std::string(info.param.name); });

// The base name is compared in lower case, ignoring the path, the extension and blanks around the
// name, so the name with spaces matches but a name with an extra digit does not.
TEST(AppExceptionTest, ServerProgramIsRecognisedByItsBareLowerCaseName)
{
    EXPECT_TRUE(isServerProgram(QStringLiteral("C:\\QALO_8\\QaloServidor.exe")));
    EXPECT_TRUE(isServerProgram(QStringLiteral("/opt/qalo/qaloservidor")));
    EXPECT_TRUE(isServerProgram(QStringLiteral(" QALOSERVIDOR .EXE")));
    EXPECT_FALSE(isServerProgram(QStringLiteral("/opt/qalo/vediv")));
    EXPECT_FALSE(isServerProgram(QStringLiteral("qaloservidor2.exe")));
}

// The installer runs on every InstallAppException while set; after setting it back to null the
// third call runs nothing, so the count is 2.
TEST(AppExceptionTest, InstallRunsTheApplicationsInstallerEachTime)
{
    int calls = 0;
    setAppExceptionInstaller([&] { ++calls; });
    InstallAppException();
    InstallAppException();
    setAppExceptionInstaller(nullptr);
    InstallAppException();
    EXPECT_EQ(calls, 2);
}

// Input follows the Linux /proc status format: a nonzero TracerPid means present, and a zero
// value, a missing line or empty text mean absent.
TEST(DebuggerPresenceTest, ReadsTracerPid)
{
    EXPECT_FALSE(tracerPresentIn("Name:\tvediv\nTracerPid:\t0\nUid:\t0\n"));
    EXPECT_TRUE(tracerPresentIn("Name:\tvediv\nTracerPid:\t4242\n"));
    EXPECT_FALSE(tracerPresentIn("Name:\tvediv\n"));
    EXPECT_FALSE(tracerPresentIn(""));
}

// Blank text falls back to the default; any other text is returned trimmed.
TEST(SupportContactTest, BlankSettingGivesTheDefault)
{
    EXPECT_EQ(SupportContact::orDefault(QStringLiteral("  ")), SupportContact::defaultContact());
    EXPECT_EQ(SupportContact::orDefault(QStringLiteral(" o suporte local. ")), QStringLiteral("o suporte local."));
}

} // namespace
