// The window base on Qt's offscreen platform, reporting through the process's analytics client to
// a real HTTP server on this machine.
#include "shell/TForm.h"
#include "AnalyticsTestSupport.h"
#include "RecordingHttpServer.h"
#include "analytics/SharedAnalytics.h"
#include "analytics/TGoogleAnalytics.h"
#include "db/PathEnvironment.h"
#include "shell/TfrmAppException.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <type_traits>

using namespace vediv;
using namespace vediv::analytics;
using namespace analytics_test;
using namespace Qt::StringLiterals;

namespace forms_test {

// A window of the suite with the given fields, named as the designer names them.
class TFrmCadastroTeste : public shell::TForm
{
    Q_OBJECT

public:
    explicit TFrmCadastroTeste(const QStringList &lineEdits = {}, const QStringList &labels = {})
    {
        for (const QString &name : lineEdits)
            (new QLineEdit(this))->setObjectName(name);
        for (const QString &name : labels)
            (new QLabel(this))->setObjectName(name);
    }
    QLineEdit *edit(const QString &name) const { return findChild<QLineEdit *>(name); }
};

// Named as the wait window, which reports nothing.
class TFrmAguarde : public shell::TForm
{
    Q_OBJECT

public:
    TFrmAguarde() { (new QLineEdit(this))->setObjectName(u"EditVincCod"_s); }
};

} // namespace forms_test

namespace {

using forms_test::TFrmCadastroTeste;

constexpr int patience = 20000;
constexpr int unlimited = 32767; // a new QLineEdit's maxLength

// One server and one settings file for the whole program: the process's client, made by the first
// window shown, keeps the endpoint it read.
class FormsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        dir = new QTemporaryDir;
        server = new RecordingHttpServer;
        const QString ini = dir->filePath(u"Qalo.ini"_s);
        writeFile(ini, "[analytics]\r\nendpoint=" + server->baseAddress().toLatin1()
                           + "\r\npropriedade=G-JANELAS\r\nfirst_open=N\r\n");
        db::PathEnvironment environment = db::PathEnvironment::system();
        environment.settingsFileOverride = ini;
        environment.environment = [](const QString &) -> std::optional<QString> { return std::nullopt; };
        db::PathEnvironment::setCurrent(environment);
        SharedAnalyticsSources sources;
        sources.userName = [] { return u"ana"_s; };
        sources.internet = std::make_shared<FixedInternet>(true);
        SetSharedAnalyticsSources(sources);
    }

    void TearDown() override
    {
        if (const auto client = TGoogleAnalytics::ProcessClient())
            client->WaitUntilIdle(std::chrono::milliseconds(patience));
        delete server;
        server = nullptr;
        delete dir;
        dir = nullptr;
    }

    static inline QTemporaryDir *dir = nullptr;
    static inline RecordingHttpServer *server = nullptr;
};

const ::testing::Environment *const formsEnvironment = ::testing::AddGlobalTestEnvironment(new FormsEnvironment);

class TFormTest : public ::testing::Test
{
protected:
    // Every report made so far has gone out. Makes no client: the first window shown does.
    static void settle()
    {
        if (const auto client = TGoogleAnalytics::ProcessClient()) {
            ASSERT_TRUE(client->WaitUntilIdle(std::chrono::milliseconds(patience)));
        }
    }

    void SetUp() override
    {
        settle();
        before = server->requests().size();
    }

    QList<QByteArray> newRequests() const { return server->requests().mid(before); }

    RecordingHttpServer *const server = FormsEnvironment::server;
    qsizetype before = 0;
};

TEST_F(TFormTest, AShownWindowReportsOnePageViewNamedAfterItsClass)
{
    TFrmCadastroTeste window;
    window.show();
    settle();
    const QList<QByteArray> requests = newRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(hitPart(requests.at(0)), "en=page_view&dl=TFrmCadastroTeste&dt=TFrmCadastroTeste");
    EXPECT_EQ(queryValue(requests.at(0), "tid"), "G-JANELAS");
    EXPECT_EQ(queryValue(requests.at(0), "uid"), "ana");
    EXPECT_EQ(queryValue(requests.at(0), "an"), "VEDIV%20");
    // The window side told the client about the screen.
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QSize pixels = screen->size() * screen->devicePixelRatio();
    EXPECT_EQ(queryValue(requests.at(0), "sr"),
              QByteArray::number(pixels.width()) + 'x' + QByteArray::number(pixels.height()));
    EXPECT_EQ(queryValue(requests.at(0), "sd"), QByteArray::number(screen->depth()) + "-bits");
}

TEST_F(TFormTest, AnExcludedWindowReportsNothingButItsFieldStillTakesFourCharacters)
{
    forms_test::TFrmAguarde window;
    window.show();
    settle();
    EXPECT_TRUE(newRequests().isEmpty());
    EXPECT_EQ(window.findChild<QLineEdit *>(u"EditVincCod"_s)->maxLength(), 4);
}

struct FieldCase
{
    const char *name;
    QStringList lineEdits;
    QStringList labels;
    QList<QPair<QString, int>> expectedMaxLength;
};

class ResourceCodeFieldTest : public TFormTest, public ::testing::WithParamInterface<FieldCase>
{ };

TEST_P(ResourceCodeFieldTest, TheFirstNamedFieldTakesAtMostFourCharacters)
{
    TFrmCadastroTeste window(GetParam().lineEdits, GetParam().labels);
    window.show();
    for (const auto &[name, maxLength] : GetParam().expectedMaxLength)
        EXPECT_EQ(window.edit(name)->maxLength(), maxLength) << name.toStdString();
    settle();
    EXPECT_EQ(newRequests().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ResourceCodeFieldTest,
    ::testing::Values(FieldCase{"NoSuchField", {u"edOutro"_s}, {}, {{u"edOutro"_s, unlimited}}},
                      FieldCase{"EachNameAnyCase", {u"edtvincodigo"_s}, {}, {{u"edtvincodigo"_s, 4}}},
                      FieldCase{"EarlierNameWinsWhateverTheOrderOfTheFields",
                                {u"EDVINCOD"_s, u"edtVC"_s},
                                {},
                                {{u"EDVINCOD"_s, unlimited}, {u"edtVC"_s, 4}}},
                      // The first field found has no length to set: nothing else is looked at.
                      FieldCase{
                          "FirstFieldWithoutALength", {u"EDVINCOD"_s}, {u"EDTVC"_s}, {{u"EDVINCOD"_s, unlimited}}}),
    [](const ::testing::TestParamInfo<FieldCase> &info) { return std::string(info.param.name); });

TEST_F(TFormTest, TheErrorHandlersWindowIsBuiltOnTheBase)
{
    static_assert(std::is_base_of_v<shell::TForm, shell::TfrmAppException>);
    const shell::TfrmAppException carrier;
    EXPECT_EQ(carrier.formClassName(), u"TfrmAppException"_s);
    EXPECT_FALSE(carrier.isVisible());
}

TEST_F(TFormTest, NewKeepsOneClientPerProcessAndSharedAnalyticsRenewsNameAndUser)
{
    const std::shared_ptr<IGoogleAnalytics> shared = SharedAnalytics();
    const std::shared_ptr<IGoogleAnalytics> renewed = TGoogleAnalytics::New(u"G-OUTRA"_s, u"bia"_s);
    EXPECT_EQ(renewed.get(), shared.get());
    EXPECT_EQ(renewed->GooglePropertyID(), u"G-OUTRA"_s);
    EXPECT_EQ(renewed->UserID(), u"bia"_s);

    renewed->AppInfo().AppName(u"outro"_s);
    SharedAnalytics();
    EXPECT_EQ(renewed->AppInfo().AppName(), u"VEDIV"_s);
    EXPECT_EQ(renewed->UserID(), u"ana"_s);

    // A user name that cannot be had leaves the user empty, and so nothing is sent.
    SharedAnalyticsSources sources = CurrentSharedAnalyticsSources();
    SharedAnalyticsSources failing = sources;
    failing.userName = []() -> QString { throw std::runtime_error("sem banco"); };
    SetSharedAnalyticsSources(failing);
    EXPECT_EQ(SharedAnalytics()->UserID(), QString());
    TFrmCadastroTeste window;
    window.show();
    settle();
    EXPECT_TRUE(newRequests().isEmpty());

    SetSharedAnalyticsSources(sources);
    TGoogleAnalytics::New(u"G-JANELAS"_s, QString());
    EXPECT_EQ(SharedAnalytics()->UserID(), u"ana"_s);
}

} // namespace

#include "TFormTest.moc"
