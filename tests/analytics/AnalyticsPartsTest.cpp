// The small parts of the analytics client: the machine's facts, the parameter list, the
// application description and the platform's network state.
#include "analytics/AnalyticsPairs.h"
#include "analytics/PlatformFacts.h"
#include "analytics/QtInternetState.h"
#include "analytics/TGoogleAppInfo.h"

#include <gtest/gtest.h>

using namespace vediv::analytics;
using namespace Qt::StringLiterals;

namespace {

TEST(PlatformFacts, NamesTheArchitecturesAsTheSuiteDoes)
{
    const QList<QPair<QString, QString>> table = {
        {u"i386"_s, u"arIntelX86"_s}, {u"x86_64"_s, u"arIntelX64"_s}, {u"arm"_s, u"arARM32"_s},
        {u"arm64"_s, u"arARM64"_s},   {u"riscv64"_s, QString()},      {QString(), QString()},
    };
    for (const auto &[qt, expected] : table)
        EXPECT_EQ(PlatformFacts::architectureName(qt), expected) << qt.toStdString();
}

TEST(PlatformFacts, TakesTheBuildNumberOfWindowsAndTheKernelElsewhere)
{
    EXPECT_EQ(PlatformFacts::buildNumber(u"windows"_s, u"10.0.19045"_s), u"19045"_s);
    EXPECT_EQ(PlatformFacts::buildNumber(u"windows"_s, u"10.0"_s), QString());
    EXPECT_EQ(PlatformFacts::buildNumber(u"debian"_s, u"6.1.0-18-amd64"_s), u"6.1.0-18-amd64"_s);
}

TEST(PlatformFacts, DescribesTheScreenOnlyWhenThereIsOne)
{
    const PlatformFacts withScreen = PlatformFacts::current({1920, 1080, 32});
    EXPECT_EQ(withScreen.screenResolution, u"1920x1080"_s);
    EXPECT_EQ(withScreen.colourDepth, u"32-bits"_s);
    EXPECT_FALSE(withScreen.systemPlatform.isEmpty());

    const PlatformFacts without = PlatformFacts::current({});
    EXPECT_EQ(without.screenResolution, QString());
    EXPECT_EQ(without.colourDepth, QString());
}

TEST(AnalyticsPairs, SetReplacesInPlaceAndEmptyLeavesOut)
{
    AnalyticsPairs pairs;
    pairs.set(u"a"_s, u"1"_s);
    pairs.set(u"b"_s, QString());
    pairs.set(u"c"_s, u"3"_s);
    pairs.set(u"a"_s, u"10"_s);
    EXPECT_EQ(pairs, (AnalyticsPairs{{u"a"_s, u"10"_s}, {u"c"_s, u"3"_s}}));
    pairs.set(u"a"_s, QString());
    EXPECT_EQ(pairs, (AnalyticsPairs{{u"c"_s, u"3"_s}}));
    pairs.add(u"c"_s, QString());
    EXPECT_EQ(pairs.size(), 2);
}

TEST(TGoogleAppInfo, StartsEmptyAndGivesNameAndVersionToTheRequest)
{
    TGoogleAppInfo info;
    EXPECT_EQ(info.AppName(), QString());
    EXPECT_EQ(info.AppEdition(), QString());
    info.AppName(u"VEDIV"_s).AppVersion(u"8.0.0"_s).AppID(u"id"_s).AppLicense(u"l"_s);
    EXPECT_EQ(info.AppID(), u"id"_s);
    AnalyticsPairs params{{u"an"_s, u"velho"_s}};
    info.PrepareParams(params);
    EXPECT_EQ(params, (AnalyticsPairs{{u"an"_s, u"VEDIV 8.0.0"_s}}));
}

TEST(QtInternetState, CountsOnlyTheInternetAsConnected)
{
    using R = QNetworkInformation::Reachability;
    EXPECT_TRUE(QtInternetState::online(R::Online));
    for (const R r : {R::Unknown, R::Disconnected, R::Local, R::Site})
        EXPECT_FALSE(QtInternetState::online(r));
}

TEST(QtInternetState, AnswersWhatThePlatformReports)
{
    // Whatever this machine's network is, the answer is the platform's own: online only when a
    // backend loads and reports the internet, not connected without a backend.
    const QtInternetState platform;
    const QNetworkInformation *information = QNetworkInformation::instance();
    const bool reported = information != nullptr && QtInternetState::online(information->reachability());
    EXPECT_EQ(platform.connected(), reported)
        << "backend: " << (information ? information->backendName().toStdString() : std::string("none"));
}

} // namespace
