// The analytics client against a real HTTP server on this machine: what each report puts on the
// wire, byte for byte, and when nothing goes out at all.
#include "AnalyticsTestSupport.h"
#include "ParamNames.h"
#include "RecordingHttpServer.h"
#include "analytics/CurlTransport.h"
#include "analytics/TGoogleAnalytics.h"
#include "core/Exceptions.h"
#include "db/IniFile.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

using namespace vediv::analytics;
using namespace analytics_test;
using namespace Qt::StringLiterals;

namespace {

constexpr qint64 creationStamp = 1765000000;

// Every request's headers after its request line, in order: curl's Host, then ours.
QByteArray expectedHeaders(quint16 port)
{
    const QByteArray authority = "127.0.0.1:" + QByteArray::number(port);
    return "Host: " + authority
           + "\r\n"
             "authority: "
           + authority
           + "\r\n"
             "accept: */*\r\n"
             "accept-language: pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7\r\n"
             "content-length: 0\r\n"
             "sec-ch-ua: \"VEDIV\";v=\"8.0\"\r\n"
             "sec-ch-ua-mobile: ?0\r\n"
             "sec-ch-ua-platform: \"Windows\"\r\n"
             "sec-fetch-mode: no-cors\r\n"
             "sec-fetch-site: cross-site\r\n"
             "\r\n";
}

QByteArray headersOf(const QByteArray &head)
{
    return head.mid(head.indexOf("\r\n") + 2);
}
constexpr int patience = 20000; // ms; only a hang runs into it

class GoogleAnalyticsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        writeIni("[analytics]\r\ncidade=Jundia\xED\r\nestado=SP\r\npais=Brasil\r\nfirst_open=N\r\n");
    }

    QString iniPath() const { return dir.filePath(u"Qalo.ini"_s); }

    // The settings file with the endpoint pointed at the test's server, then these lines.
    void writeIni(const QByteArray &rest, const RecordingHttpServer *to = nullptr)
    {
        const RecordingHttpServer &target = to != nullptr ? *to : server;
        const QByteArray endpoint = "[analytics]\r\nendpoint=" + target.baseAddress().toLatin1() + "\r\n";
        QByteArray content = rest;
        if (content.startsWith("[analytics]\r\n"))
            content = endpoint + content.mid(13);
        else
            content = endpoint + content;
        writeFile(iniPath(), content);
    }

    GoogleAnalyticsSetup setup(bool connected = true)
    {
        GoogleAnalyticsSetup s;
        s.settingsFile = iniPath();
        s.entityCity = u"Jundiaí"_s;
        s.entityState = u"SP"_s;
        s.platform = fixedPlatform();
        s.internet = std::make_shared<FixedInternet>(connected);
        s.clock = clock.function();
        s.environment = [](const QString &) -> std::optional<QString> { return std::nullopt; };
        return s;
    }

    std::shared_ptr<TGoogleAnalytics> client(const QString &user = u"ana"_s, bool connected = true,
                                             const QString &property = u"G-TEST"_s)
    {
        auto made = TGoogleAnalytics::Create(property, user, setup(connected));
        made->AppInfo().AppName(u"VEDIV"_s).AppVersion(u"8.0"_s);
        return made;
    }

    // Everything reported so far has gone out (or been dropped).
    static void settle(TGoogleAnalytics &c) { ASSERT_TRUE(c.WaitUntilIdle(std::chrono::milliseconds(patience))); }

    QTemporaryDir dir;
    RecordingHttpServer server;
    TestClock clock{creationStamp};
};

TEST_F(GoogleAnalyticsTest, PageViewGoesOutAsOneGetWithTheParametersAndHeadersInOrder)
{
    auto c = client();
    c->PageView(u"TFrmCadastro"_s, u"Cadastro de Fornecedores"_s);
    settle(*c);
    ASSERT_EQ(server.requests().size(), 1);
    const QByteArray head = server.requests().at(0);

    const QByteArray expected =
        "GET /g/collect?v=2&tid=G-TEST&cid=" + c->ClienteID().toLatin1()
        + "&uid=ana&ul=pt-br&sr=1920x1080&uap=Windows%2010%20Pro&uapv=19045&uapa=arIntelX64&an=VEDIV%208.0"
          "&ds=app&geoid=Jundia%C3%AD,SP,Brasil&de=UTF-8&sd=32-bits&gtm=6vjs55&uaw=0&_s=1&sid=1765000000&sct=1"
          "&seg=1&_ee=1&_ss=1&en=page_view&dl=TFrmCadastro&dt=Cadastro%20de%20Fornecedores HTTP/1.1\r\n"
        + expectedHeaders(server.port());
    EXPECT_EQ(head.toStdString(), expected.toStdString());
}

TEST_F(GoogleAnalyticsTest, RequestsCarryNothingAboutTheMachineOrUserBeyondTheListedParameters)
{
    auto c = client();
    c->PageView(u"TFrmCadastro"_s, u"Cadastro"_s);
    settle(*c);
    ASSERT_EQ(server.requests().size(), 1);
    const QByteArray head = server.requests().at(0).toLower();
    EXPECT_FALSE(head.contains("user-agent:"));
    EXPECT_FALSE(head.contains("cookie:"));
    EXPECT_FALSE(head.contains("referer:"));
    QList<QByteArray> names;
    for (const QByteArray &pair : RecordingHttpServer::queryPairs(server.requests().at(0)))
        names.append(pair.left(pair.indexOf('=')));
    const QList<QByteArray> expected = {"v",   "tid", "cid",   "uid", "ul", "sr",  "uap", "uapv", "uapa",
                                        "an",  "ds",  "geoid", "de",  "sd", "gtm", "uaw", "_s",   "sid",
                                        "sct", "seg", "_ee",   "_ss", "en", "dl",  "dt"};
    EXPECT_EQ(names, expected);
}

struct HitCase
{
    const char *name;
    std::function<void(IGoogleAnalytics &)> report;
    QList<QByteArray> hitParts; // one per request, in order
};

class HitKindTest : public GoogleAnalyticsTest, public ::testing::WithParamInterface<HitCase>
{ };

TEST_P(HitKindTest, SendsTheHitsOwnParametersAfterTheCommonOnes)
{
    auto c = client();
    GetParam().report(*c);
    settle(*c);
    const QList<QByteArray> requests = server.requests();
    ASSERT_EQ(requests.size(), GetParam().hitParts.size());
    for (qsizetype i = 0; i < requests.size(); ++i) {
        const QByteArray line = RecordingHttpServer::requestLine(requests.at(i));
        EXPECT_TRUE(line.startsWith("GET /g/collect?v=2&tid=G-TEST&cid=")) << line.toStdString();
        EXPECT_TRUE(line.endsWith(" HTTP/1.1")) << line.toStdString();
        EXPECT_EQ(headersOf(requests.at(i)).toStdString(), expectedHeaders(server.port()).toStdString()) << i;
        EXPECT_EQ(hitPart(requests.at(i)).toStdString(), GetParam().hitParts.at(i).toStdString()) << i;
    }
}

const QString page = QStringLiteral("TFrmCadastro");

INSTANTIATE_TEST_SUITE_P(
    Hits, HitKindTest,
    ::testing::Values(
        HitCase{"PageView",
                [](IGoogleAnalytics &c) { c.PageView(page, u"Cadastro de Fornecedores"_s); },
                {"en=page_view&dl=TFrmCadastro&dt=Cadastro%20de%20Fornecedores"}},
        HitCase{"PageViewWithoutTitle",
                [](IGoogleAnalytics &c) { c.PageView(page, QString()); },
                {"en=page_view&dl=TFrmCadastro"}},
        HitCase{"FormOpen", [](IGoogleAnalytics &c) { c.FormOpen(page); }, {"en=page_view&dl=TFrmCadastro"}},
        HitCase{"FirstVisit",
                [](IGoogleAnalytics &c) { c.FirstVisit(u"Principal"_s, u"VEDIV"_s); },
                {"en=first_visit&dl=Principal&dt=VEDIV"}},
        HitCase{"ScreenView",
                [](IGoogleAnalytics &c) { c.ScreenView(u"Anexos"_s); },
                {"en=screen_view&ep.app_name=VEDIV&ep.screen_name=Anexos"}},
        HitCase{
            "EventWithParameters",
            [](IGoogleAnalytics &c) {
                c.Event(u"exportar"_s, {{u"formato"_s, u"sisocp"_s}, {u"vazio"_s, QString()}, {u"ano"_s, u"2026"_s}});
            },
            {"en=exportar&ep.formato=sisocp&ep.ano=2026"}},
        HitCase{"EventWithoutParameters", [](IGoogleAnalytics &c) { c.Event(u"abrir"_s); }, {"en=abrir"}},
        HitCase{"FatalError",
                [](IGoogleAnalytics &c) { c.Exception(u"Falha ao gravar"_s, true); },
                {"en=error&ep.description=Falha%20ao%20gravar&ep.fatal=-1"}},
        HitCase{"NonFatalError",
                [](IGoogleAnalytics &c) { c.Exception(u"Aviso"_s, false); },
                {"en=error&ep.description=Aviso&ep.fatal=0"}},
        HitCase{"ErrorWithoutDescription",
                [](IGoogleAnalytics &c) { c.Exception(QString(), false); },
                {"en=error&ep.fatal=0"}},
        // A value cannot add a parameter of its own or cut the address.
        HitCase{"ErrorWhoseTextLooksLikeParameters",
                [](IGoogleAnalytics &c) { c.Exception(u"a&tid=G-OUTRA#x+y%"_s, false); },
                {"en=error&ep.description=a%26tid%3DG-OUTRA%23x%2By%25&ep.fatal=0"}},
        HitCase{"StartSessionAfterTheFirstRun",
                [](IGoogleAnalytics &c) { c.StartSession(u"Principal"_s, u"VEDIV"_s); },
                {"en=session_start&ep.user_city=Jundia%C3%AD&ep.user_region=SP&ep.user_country=Brasil"
                 "&ep.app_version=8.0&ep.user_login=ana"}},
        HitCase{"EndSession", [](IGoogleAnalytics &c) { c.EndSession(); }, {"en=session_end"}}),
    [](const ::testing::TestParamInfo<HitCase> &info) { return std::string(info.param.name); });

TEST_F(GoogleAnalyticsTest, TheCounterNumbersTheRequestsOneTwoThree)
{
    auto c = client();
    c->PageView(u"A"_s, QString()).ScreenView(u"B"_s).Event(u"c"_s);
    settle(*c);
    const QList<QByteArray> requests = server.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(queryValue(requests.at(0), "seg"), "1");
    EXPECT_EQ(queryValue(requests.at(1), "seg"), "2");
    EXPECT_EQ(queryValue(requests.at(2), "seg"), "3");
    EXPECT_EQ(queryValue(requests.at(2), "en"), "c");
    EXPECT_EQ(c->RequestCounter(), 3);
}

TEST_F(GoogleAnalyticsTest, ClientAndSessionIdentifiersHaveTheirShape)
{
    auto c = client();
    const QRegularExpression shape(u"^[1-7][0-8]{9}\\.(\\d+)$"_s);
    const QRegularExpressionMatch match = shape.match(c->ClienteID());
    ASSERT_TRUE(match.hasMatch()) << c->ClienteID().toStdString();
    EXPECT_EQ(match.captured(1), u"1765000000"_s);
    EXPECT_EQ(c->SessionStamp(), creationStamp);

    c->PageView(u"A"_s, QString());
    settle(*c);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(queryValue(server.requests().at(0), "cid"), c->ClienteID().toLatin1());
    EXPECT_EQ(queryValue(server.requests().at(0), "sid"), match.captured(1).toLatin1());

    // Many draws: every digit in range, and every first digit from 1 to 7 turns up.
    QSet<QChar> firsts;
    for (int i = 0; i < 2000; ++i) {
        const QString id = TGoogleAnalytics::MakeClienteID(42);
        ASSERT_TRUE(shape.match(id).hasMatch()) << id.toStdString();
        ASSERT_TRUE(id.endsWith(u".42"_s));
        firsts.insert(id.at(0));
    }
    EXPECT_EQ(firsts.size(), 7);
}

TEST_F(GoogleAnalyticsTest, SessionStartFlagTellsWhetherTimeHasPassedSinceTheLastReport)
{
    auto c = client();
    clock.freezeAt(creationStamp + 100);
    c->PageView(u"A"_s, QString());
    settle(*c);
    EXPECT_EQ(c->LastEventStamp(), creationStamp + 100);

    AnalyticsPairs params;
    c->PrepareParams(params);
    EXPECT_EQ(params.value(u"_ss"_s), u"0"_s); // the same second as the last report
    clock.freezeAt(creationStamp + 101);
    c->PrepareParams(params);
    EXPECT_EQ(params.value(u"_ss"_s), u"1"_s);

    clock.freezeAt(creationStamp + 101);
    c->Event(u"x"_s);
    settle(*c);
    c->EndSession();
    settle(*c);
    EXPECT_EQ(c->LastEventStamp(), 0);
    AnalyticsPairs afterEnd;
    c->PrepareParams(afterEnd);
    EXPECT_EQ(afterEnd.value(u"_ss"_s), u"1"_s);
    // The direct calls counted too: 1 page view, 2 direct, event, end, 1 direct.
    EXPECT_EQ(afterEnd.value(u"seg"_s), u"6"_s);
}

TEST_F(GoogleAnalyticsTest, PrepareParamsReplacesInPlaceAndLeavesOutEmptyValues)
{
    GoogleAnalyticsSetup s = setup();
    s.platform->screenResolution.clear();
    s.platform->colourDepth.clear();
    s.platform->architecture.clear();
    auto c = TGoogleAnalytics::Create(u"G-TEST"_s, QString(), s);
    AnalyticsPairs params{{u"seg"_s, u"velho"_s}, {u"en"_s, u"antes"_s}, {u"uid"_s, u"outro"_s}};
    c->PrepareParams(params);
    QStringList names;
    for (const auto &pair : params.pairs())
        names.append(pair.first);
    // "seg" and "en" keep their places; no screen, no depth, no architecture; "uid" untouched
    // because the user is empty.
    EXPECT_EQ(names, (QStringList{u"seg"_s, u"en"_s,   u"uid"_s, u"v"_s,   u"tid"_s,   u"cid"_s, u"ul"_s,
                                  u"uap"_s, u"uapv"_s, u"an"_s,  u"ds"_s,  u"geoid"_s, u"de"_s,  u"gtm"_s,
                                  u"uaw"_s, u"_s"_s,   u"sid"_s, u"sct"_s, u"_ee"_s,   u"_ss"_s}));
    EXPECT_EQ(params.value(u"seg"_s), u"1"_s);
    EXPECT_EQ(params.value(u"uid"_s), u"outro"_s);
    EXPECT_EQ(params.value(u"an"_s), u" "_s); // no name, no version: the blank between them stays
}

class SilentUserTest : public GoogleAnalyticsTest, public ::testing::WithParamInterface<const char16_t *>
{ };

TEST_P(SilentUserTest, NothingIsSentButTheCounterStillRises)
{
    auto c = client(QString::fromUtf16(GetParam()));
    c->PageView(u"A"_s, QString()).Event(u"b"_s).Exception(u"c"_s, true);
    settle(*c);
    EXPECT_EQ(server.connections(), 0);
    EXPECT_EQ(c->RequestCounter(), 3);

    c->UserID(u"ana"_s);
    c->PageView(u"D"_s, QString());
    settle(*c);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(queryValue(server.requests().at(0), "seg"), "4");
}

INSTANTIATE_TEST_SUITE_P(Users, SilentUserTest, ::testing::Values(u"", u"   ", u"MASTER", u"  MASTER  ", u"\tMASTER"),
                         // The blanks are the point of these rows, so the names spell them: "SpaceSpaceMASTER...".
                         vediv::testing::describedBy([](const char16_t *user) {
                             QString spelled;
                             for (const QChar ch : QStringView(user))
                                 spelled += ch == u' ' ? u" Space "_s : ch == u'\t' ? u" Tab "_s : QString(ch);
                             return spelled;
                         }));

TEST_F(GoogleAnalyticsTest, NothingIsSentWithoutInternet)
{
    auto c = client(u"ana"_s, false);
    c->PageView(u"A"_s, QString()).StartSession(u"P"_s, u"T"_s);
    settle(*c);
    EXPECT_EQ(server.connections(), 0);
    EXPECT_EQ(c->RequestCounter(), 2);
}

// A report named after the client's call it makes.
using Report = std::pair<const char *, std::function<void(IGoogleAnalytics &)>>;

class EmptyPropertyTest : public GoogleAnalyticsTest, public ::testing::WithParamInterface<Report>
{ };

TEST_P(EmptyPropertyTest, EveryReportFailsWithTheSuitesTextBeforeAnythingIsQueued)
{
    auto c = client(u"ana"_s, true, u"  "_s);
    try {
        GetParam().second(*c);
        FAIL() << "no failure";
    } catch (const vediv::Exception &e) {
        EXPECT_EQ(e.message(), u"Google Property ID \"TID\" não informado!"_s);
    }
    settle(*c);
    EXPECT_EQ(c->RequestCounter(), 0);
    EXPECT_EQ(c->LastEventStamp(), 0);
    EXPECT_EQ(server.connections(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, EmptyPropertyTest,
    ::testing::Values(Report{"Event", [](IGoogleAnalytics &c) { c.Event(u"e"_s); }},
                      Report{"Exception", [](IGoogleAnalytics &c) { c.Exception(u"e"_s, false); }},
                      Report{"ScreenView", [](IGoogleAnalytics &c) { c.ScreenView(u"s"_s); }},
                      Report{"PageView", [](IGoogleAnalytics &c) { c.PageView(u"p"_s, u"t"_s); }},
                      Report{"FirstVisit", [](IGoogleAnalytics &c) { c.FirstVisit(u"p"_s, u"t"_s); }},
                      Report{"FormOpen", [](IGoogleAnalytics &c) { c.FormOpen(u"f"_s); }},
                      Report{"StartSession", [](IGoogleAnalytics &c) { c.StartSession(u"p"_s, u"t"_s); }},
                      Report{"EndSession", [](IGoogleAnalytics &c) { c.EndSession(); }}),
    vediv::testing::describedBy([](const Report &r) { return r.first; }));

TEST_F(GoogleAnalyticsTest, FirstRunWritesTheSectionAndSendsTheFirstVisitOnce)
{
    // A settings file whose section holds only the endpoint this test points the client at.
    writeFile(iniPath(), "[QALO]\r\nano=2026\r\n[analytics]\r\nendpoint=" + server.baseAddress().toLatin1() + "\r\n");
    auto c = client();
    EXPECT_TRUE(c->FirstVisitFlag());
    vediv::db::IniFile ini(iniPath());
    EXPECT_EQ(ini.readString(u"analytics", u"cidade", u"?"_s), u"Jundiaí"_s);
    EXPECT_EQ(ini.readString(u"analytics", u"estado", u"?"_s), u"SP"_s);
    EXPECT_EQ(ini.readString(u"analytics", u"pais", u"?"_s), u"Brasil"_s);
    EXPECT_EQ(ini.readString(u"analytics", u"first_open", u"?"_s), u"N"_s);
    EXPECT_EQ(ini.readString(u"QALO", u"ano"), u"2026"_s);

    c->StartSession(u"Principal"_s, u"VEDIV"_s);
    c->StartSession(u"Principal"_s, u"VEDIV"_s);
    settle(*c);
    EXPECT_FALSE(c->FirstVisitFlag());
    QList<QByteArray> events;
    for (const QByteArray &head : server.requests())
        events.append(queryValue(head, "en"));
    EXPECT_EQ(events, (QList<QByteArray>{"session_start", "first_visit", "session_start"}));
    EXPECT_EQ(hitPart(server.requests().at(1)), "en=first_visit&dl=Principal&dt=VEDIV");

    // The next run finds the section and is no first visit; the file is left as it is.
    const QByteArray before = readFile(iniPath());
    auto next = client();
    EXPECT_FALSE(next->FirstVisitFlag());
    EXPECT_EQ(readFile(iniPath()), before);
}

struct PlaceCase
{
    const char *name;
    QByteArray section; // lines of [analytics] after the endpoint
    QString city, region, country;
    bool firstVisit;
    QByteArray firstOpenAfter;
};

class PlaceTest : public GoogleAnalyticsTest, public ::testing::WithParamInterface<PlaceCase>
{ };

TEST_P(PlaceTest, ReadsThePlaceAndTheFirstVisitFlag)
{
    writeIni("[analytics]\r\n" + GetParam().section);
    auto c = client();
    EXPECT_EQ(c->Place().city, GetParam().city);
    EXPECT_EQ(c->Place().region, GetParam().region);
    EXPECT_EQ(c->Place().country, GetParam().country);
    EXPECT_EQ(c->FirstVisitFlag(), GetParam().firstVisit);
    EXPECT_EQ(vediv::db::IniFile(iniPath()).readString(u"analytics", u"first_open").toLatin1(),
              GetParam().firstOpenAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Places, PlaceTest,
    ::testing::Values(
        PlaceCase{"KeptValues", "cidade=Campinas\r\nestado=SP\r\npais=Brasil\r\nfirst_open=N\r\n", u"Campinas"_s,
                  u"SP"_s, u"Brasil"_s, false, "N"},
        PlaceCase{"EmptyValuesStayEmpty", "cidade=\r\nestado=\r\npais=\r\nfirst_open=N\r\n", QString(), QString(),
                  QString(), false, "N"},
        PlaceCase{"MissingPlacesAreWritten", "first_open=N\r\n", u"Jundiaí"_s, u"SP"_s, u"Brasil"_s, false, "N"},
        PlaceCase{"FirstOpenSStaysAFirstVisit", "cidade=X\r\nestado=Y\r\npais=Z\r\nfirst_open=S\r\n", u"X"_s, u"Y"_s,
                  u"Z"_s, true, "S"},
        PlaceCase{"FirstOpenLowerCaseIsNoFirstVisit", "cidade=X\r\nestado=Y\r\npais=Z\r\nfirst_open=s\r\n", u"X"_s,
                  u"Y"_s, u"Z"_s, false, "s"}),
    [](const ::testing::TestParamInfo<PlaceCase> &info) { return std::string(info.param.name); });

TEST_F(GoogleAnalyticsTest, ASettingsFileThatCannotBeWrittenLeavesThePlaceEmptyAndMakesAFirstVisit)
{
    GoogleAnalyticsSetup s = setup();
    s.settingsFile = dir.filePath(u"nao-existe/Qalo.ini"_s);
    auto c = TGoogleAnalytics::Create(u"G-TEST"_s, u"ana"_s, s);
    EXPECT_EQ(c->Place().city, QString());
    EXPECT_EQ(c->Place().region, QString());
    EXPECT_EQ(c->Place().country, QString());
    EXPECT_TRUE(c->FirstVisitFlag());
}

struct SwitchCase
{
    const char *name;
    QByteArray settings; // the whole section
    bool environmentOff;
};

class SwitchedOffTest : public GoogleAnalyticsTest, public ::testing::WithParamInterface<SwitchCase>
{ };

TEST_P(SwitchedOffTest, SendsNothingAndLeavesTheSettingsFileAlone)
{
    const QByteArray content = GetParam().settings;
    writeFile(iniPath(), content);
    GoogleAnalyticsSetup s = setup();
    if (GetParam().environmentOff) {
        s.environment = [](const QString &name) -> std::optional<QString> {
            if (name == u"VEDIV_NO_ANALYTICS"_s)
                return u"1"_s;
            return std::nullopt;
        };
    }
    auto c = TGoogleAnalytics::Create(u"G-TEST"_s, u"ana"_s, s);
    EXPECT_FALSE(c->Enabled());
    c->PageView(u"A"_s, QString()).StartSession(u"P"_s, u"T"_s);
    settle(*c);
    EXPECT_EQ(server.connections(), 0);
    EXPECT_EQ(readFile(iniPath()), content);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchedOffTest,
    ::testing::Values(
        SwitchCase{"SettingAtivoN", "[analytics]\r\nativo=N\r\nendpoint=http://127.0.0.1:9\r\n", false},
        SwitchCase{"SettingAtivoLowerCase", "[analytics]\r\nativo= n \r\nendpoint=http://127.0.0.1:9\r\n", false},
        SwitchCase{"EnvironmentVariable", "[analytics]\r\nendpoint=http://127.0.0.1:9\r\n", true},
        // Plain HTTP only to this machine; anything else goes nowhere rather than in clear.
        SwitchCase{"PlainHttpElsewhere", "[analytics]\r\nendpoint=http://analytics.example.com\r\n", false},
        SwitchCase{"OtherScheme", "[analytics]\r\nendpoint=ftp://127.0.0.1\r\n", false},
        SwitchCase{"NotAnAddress", "[analytics]\r\nendpoint=nada\r\n", false}),
    [](const ::testing::TestParamInfo<SwitchCase> &info) { return std::string(info.param.name); });

TEST_F(GoogleAnalyticsTest, DefaultsNameTheCollectionEndpointOverHttps)
{
    writeFile(iniPath(), "[analytics]\r\nfirst_open=N\r\n");
    auto c = TGoogleAnalytics::Create(u"G-TEST"_s, u"ana"_s, setup(false));
    EXPECT_TRUE(c->Enabled());
    EXPECT_EQ(c->URL(), u"https://www.google-analytics.com/g/collect"_s);
    const AnalyticsRequest request = c->BuildRequest({{u"v"_s, u"2"_s}});
    EXPECT_EQ(request.url, "https://www.google-analytics.com/g/collect?v=2");
    ASSERT_FALSE(request.headers.isEmpty());
    EXPECT_EQ(request.headers.at(0).first, "authority");
    EXPECT_EQ(request.headers.at(0).second, "www.google-analytics.com");
}

TEST(GoogleAnalyticsAddress, EncodesNamesAndValuesSoThatNoneAddsOrCutsAParameter)
{
    const QString base = u"https://www.google-analytics.com/g/collect"_s;
    EXPECT_EQ(TGoogleAnalytics::EncodeAddress(base, {}), "https://www.google-analytics.com/g/collect");
    const AnalyticsPairs pairs{{u"a"_s, u"x y"_s},
                               {u"b"_s, u"1+1=2&c"_s},
                               {u"geoid"_s, u"São Paulo,SP,Brasil"_s},
                               {u"p"_s, u"/a?b:c@d!$'()*,;"_s},
                               {u"pct"_s, u"100%#"_s},
                               {u"ep.nome"_s, u"ok"_s}};
    EXPECT_EQ(TGoogleAnalytics::EncodeAddress(base, pairs).toStdString(),
              "https://www.google-analytics.com/g/collect?a=x%20y&b=1%2B1%3D2%26c&geoid=S%C3%A3o%20Paulo,SP,Brasil"
              "&p=/a?b:c@d!$'()*,;&pct=100%25%23&ep.nome=ok");
}

// The real transport, with the order of what befell its requests written down: each request that
// ended, and whether the client gave them up while one was still in flight.
class WatchedTransport : public IAnalyticsTransport
{
public:
    void send(const AnalyticsRequest &request) override
    {
        m_real.send(request);
        {
            const std::lock_guard lock(m_mutex);
            ++m_ended;
        }
        m_changed.notify_all();
    }

    void abandon() override
    {
        {
            const std::lock_guard lock(m_mutex);
            if (!m_endedBeforeAbandon)
                m_endedBeforeAbandon = m_ended;
        }
        m_real.abandon();
    }

    // How many requests had ended when the client gave them up; none when it never did.
    std::optional<int> endedBeforeAbandon() const
    {
        const std::lock_guard lock(m_mutex);
        return m_endedBeforeAbandon;
    }

    // Whether count requests have ended, waiting up to the limit.
    bool waitForEnded(int count, int milliseconds) const
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return m_ended >= count; });
    }

private:
    CurlTransport m_real;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    int m_ended = 0;
    std::optional<int> m_endedBeforeAbandon;
};

// The request in flight to a server that never answers would end by its own timeout (5 s), and the
// ones queued behind it after theirs: letting go of the client gives it up instead, while it is
// still in flight, and drops the queued ones unsent.
TEST_F(GoogleAnalyticsTest, AServerThatNeverAnswersDoesNotHoldUpTheEnd)
{
    RecordingHttpServer silent(RecordingHttpServer::Mode::NeverAnswer);
    writeIni("first_open=N\r\n", &silent);
    const auto transport = std::make_shared<WatchedTransport>();
    GoogleAnalyticsSetup s = setup();
    s.transport = transport;
    auto c = TGoogleAnalytics::Create(u"G-TEST"_s, u"ana"_s, std::move(s));
    c->PageView(u"A"_s, QString()).PageView(u"B"_s, QString()).PageView(u"C"_s, QString());
    ASSERT_TRUE(silent.waitForRequests(1, patience)); // the first is in flight, the others wait
    EXPECT_FALSE(c->WaitUntilIdle(std::chrono::milliseconds(0)));

    c.reset();
    EXPECT_EQ(transport->endedBeforeAbandon(), std::optional<int>(0)) << "the end waited for the request in flight";
    // Given up, the request in flight ends; nothing queued goes after it.
    ASSERT_TRUE(transport->waitForEnded(1, patience));
    EXPECT_EQ(silent.requests().size(), 1);
}

// With nothing queued the end has nothing to give up: the worker is done, and it ends with it.
TEST_F(GoogleAnalyticsTest, LettingGoOfAnIdleClientEndsAtOnce)
{
    const auto transport = std::make_shared<WatchedTransport>();
    GoogleAnalyticsSetup s = setup();
    s.transport = transport;
    auto c = TGoogleAnalytics::Create(u"G-TEST"_s, u"ana"_s, std::move(s));
    c->PageView(u"A"_s, QString());
    settle(*c);
    c.reset();
    EXPECT_EQ(transport->endedBeforeAbandon(), std::nullopt) << "an idle client gave up a request";
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(GoogleAnalyticsTest, AnEventKeepsItsOwnCopyOfTheParameters)
{
    auto c = client();
    {
        AnalyticsPairs pairs{{u"a"_s, u"1"_s}};
        c->Event(u"e"_s, pairs);
        pairs.set(u"a"_s, u"2"_s);
        pairs.add(u"b"_s, u"3"_s);
    }
    settle(*c);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(hitPart(server.requests().at(0)), "en=e&ep.a=1");
}

} // namespace
