/*
 * Implements the analytics client. The constructor reads settings, identity and platform facts
 * and, when enabled, starts a worker with a transport and an internet-state source. Each report
 * checks the property identifier, makes a hit through a factory that holds the client strongly,
 * and runs it through an invoker built on the worker. The hit calls back PrepareParams for the
 * common parameters and SendRequest, which drops the request when it is disabled, offline or has
 * no real user, and otherwise builds it with BuildRequest and EncodeAddress. The identifier texts
 * are guarded by m_mutex, and the counters and stamps are atomics.
 */
#include "analytics/TGoogleAnalytics.h"

#include "analytics/AnalyticsWorker.h"
#include "analytics/CurlTransport.h"
#include "analytics/QtInternetState.h"
#include "analytics/SharedAnalytics.h"
#include "analytics/TGoogleAnalyticsFactory.h"
#include "analytics/TGoogleAnalyticsInvoker.h"
#include "core/Exceptions.h"
#include "core/Text.h"
#include "db/IniFile.h"
#include "db/PathEnvironment.h"
#include "db/SettingsPaths.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QUrl>

namespace vediv::analytics {

namespace {

// Characters that stand in a URL query as they are. Everything else, and so "&", "=", "+", "#"
// and "%" inside a name or a value, is percent-encoded.
const QByteArray keptInQuery = QByteArrayLiteral("!$'()*,;:@/?");

// Example: "a b&c" becomes "a%20b%26c"; letters, digits, "-._~" and the keptInQuery characters
// pass unchanged.
QByteArray encodeComponent(const QString &text)
{
    return text.toUtf8().toPercentEncoding(keptInQuery);
}

// A header value on one line: a line break in a name would add headers of its own.
QByteArray headerValue(const QString &text)
{
    // Breaks are removed rather than rejected, so "A\r\nB" becomes "AB" and the request still
    // goes.
    QByteArray bytes = text.toUtf8();
    bytes.replace('\r', QByteArray()).replace('\n', QByteArray());
    return bytes;
}

// The one client that New makes; its own mutex lets New and ProcessClient be called from several
// threads.
struct ProcessClientHolder
{
    std::mutex mutex;
    std::shared_ptr<TGoogleAnalytics> client;
};

ProcessClientHolder &processClient()
{
    static ProcessClientHolder value;
    return value;
}

} // namespace

// Local wall-clock seconds: UTC epoch seconds plus the zone offset, so at UTC-3 a UTC value of
// 1000000 gives 989200.
qint64 GoogleAnalyticsSetup::localStamp()
{
    const QDateTime now = QDateTime::currentDateTime();
    return now.toSecsSinceEpoch() + now.offsetFromUtc();
}

std::shared_ptr<TGoogleAnalytics> TGoogleAnalytics::Create(const QString &AGooglePropertyID, const QString &AUserID,
                                                           GoogleAnalyticsSetup setup)
{
    // The hits hold `inner`; the owner holds the handle, whose end closes the worker first.
    std::shared_ptr<TGoogleAnalytics> inner(new TGoogleAnalytics(AGooglePropertyID, AUserID, std::move(setup)));
    // m_self lets Factory hand hits a strong reference without the object owning itself; it must
    // be set before any report.
    inner->m_self = inner;
    TGoogleAnalytics *client = inner.get();
    // The handle shares no count with inner. Its deleter runs when the owner's last copy goes: it
    // closes the worker, then drops its share, and the object dies once the hits let go too.
    return std::shared_ptr<TGoogleAnalytics>(client, [inner](TGoogleAnalytics *handle) mutable {
        handle->Close();
        inner.reset();
    });
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::New(const QString &AGooglePropertyID, const QString &AUserID)
{
    ProcessClientHolder &process = processClient();
    const std::lock_guard lock(process.mutex);
    // A later New reuses the client: only the two identifiers change, and the setup taken at
    // creation stays.
    if (process.client) {
        process.client->GooglePropertyID(AGooglePropertyID);
        process.client->UserID(AUserID);
        return process.client;
    }
    // The sources are copied now, so sources set after the first New never reach this client.
    const SharedAnalyticsSources sources = CurrentSharedAnalyticsSources();
    GoogleAnalyticsSetup setup;
    setup.settingsFile = db::SettingsPaths().settingsFile();
    // The client entity's record is never loaded in this program: its city and state are empty.
    setup.screen = sources.screen ? sources.screen() : ScreenFacts();
    setup.internet = sources.internet;
    setup.environment = db::PathEnvironment::current().environment;
    process.client = Create(AGooglePropertyID, AUserID, std::move(setup));
    return process.client;
}

std::shared_ptr<TGoogleAnalytics> TGoogleAnalytics::ProcessClient()
{
    ProcessClientHolder &process = processClient();
    const std::lock_guard lock(process.mutex);
    return process.client;
}

TGoogleAnalytics::TGoogleAnalytics(const QString &AGooglePropertyID, const QString &AUserID, GoogleAnalyticsSetup setup)
    : m_setup(std::move(setup))
{
    // The defaults are filled in before the settings are read, because read uses the environment
    // and Now uses the clock.
    if (!m_setup.clock)
        m_setup.clock = &GoogleAnalyticsSetup::localStamp;
    if (!m_setup.environment) {
        m_setup.environment = [](const QString &name) -> std::optional<QString> {
            if (!qEnvironmentVariableIsSet(name.toLocal8Bit().constData()))
                return std::nullopt;
            return qEnvironmentVariable(name.toLocal8Bit().constData());
        };
    }

    m_googlePropertyID = AGooglePropertyID;
    m_userID = AUserID;

    db::IniFile file(m_setup.settingsFile);
    const AnalyticsSettings settings = AnalyticsSettings::read(file, m_setup.environment);
    m_enabled = settings.enabled;

    // One stamp serves as both the client identifier's suffix and the session identifier sent as
    // "sid".
    const qint64 stamp = Now();
    m_clienteID = MakeClienteID(stamp);
    m_sessionStamp = stamp;

    m_platform = m_setup.platform ? *m_setup.platform : PlatformFacts::current(m_setup.screen);

    m_requestCounter = 0;
    m_lastEventStamp = 0;

    // Switched off, the client leaves the settings file as it found it.
    m_place = AnalyticsPlace::read(file, m_setup.entityCity, m_setup.entityState, m_enabled);
    m_firstVisit = m_place.firstVisit;

    m_url = settings.endpoint + QStringLiteral("/g/collect");

    // Only an enabled client gets a worker and default transport and internet state; otherwise
    // m_worker stays empty, so Close does nothing and WaitUntilIdle returns true.
    if (m_enabled) {
        if (!m_setup.transport)
            m_setup.transport = std::make_shared<CurlTransport>();
        if (!m_setup.internet)
            m_setup.internet = std::make_shared<QtInternetState>();
        std::shared_ptr<IAnalyticsTransport> transport = m_setup.transport;
        // The callback's lambda holds its own share of the transport, so the callback stays usable
        // whatever happens to m_setup.
        m_worker = std::make_unique<AnalyticsWorker>([transport] { transport->abandon(); });
    }
}

TGoogleAnalytics::~TGoogleAnalytics() = default;

void TGoogleAnalytics::Close()
{
    if (m_worker)
        m_worker->close(AnalyticsWorker::closeWait);
}

bool TGoogleAnalytics::WaitUntilIdle(std::chrono::milliseconds limit)
{
    return !m_worker || m_worker->waitUntilIdle(limit);
}

qint64 TGoogleAnalytics::Now() const
{
    return m_setup.clock();
}

QString TGoogleAnalytics::MakeClienteID(qint64 stamp)
{
    QRandomGenerator *random = QRandomGenerator::global();
    // bounded excludes its upper bound, which gives the digit ranges; a stamp of 1000 gives
    // something like "4031872650.1000".
    QString id = QString::number(random->bounded(1, 8));
    for (int i = 0; i < 9; ++i)
        id += QString::number(random->bounded(0, 9));
    return id + QLatin1Char('.') + QString::number(stamp);
}

// Each identifier accessor copies or replaces its text under m_mutex, since PrepareParams reads
// the same fields.
QString TGoogleAnalytics::GooglePropertyID() const
{
    const std::lock_guard lock(m_mutex);
    return m_googlePropertyID;
}

IGoogleAnalytics &TGoogleAnalytics::GooglePropertyID(const QString &value)
{
    const std::lock_guard lock(m_mutex);
    m_googlePropertyID = value;
    return *this;
}

QString TGoogleAnalytics::ClienteID() const
{
    const std::lock_guard lock(m_mutex);
    return m_clienteID;
}

IGoogleAnalytics &TGoogleAnalytics::ClienteID(const QString &value)
{
    const std::lock_guard lock(m_mutex);
    m_clienteID = value;
    return *this;
}

QString TGoogleAnalytics::UserID() const
{
    const std::lock_guard lock(m_mutex);
    return m_userID;
}

IGoogleAnalytics &TGoogleAnalytics::UserID(const QString &value)
{
    const std::lock_guard lock(m_mutex);
    m_userID = value;
    return *this;
}

QString TGoogleAnalytics::URL() const
{
    const std::lock_guard lock(m_mutex);
    return m_url;
}

IGoogleAnalytics &TGoogleAnalytics::URL(const QString &value)
{
    const std::lock_guard lock(m_mutex);
    m_url = value;
    return *this;
}

void TGoogleAnalytics::CheckPropertyID() const
{
    // The text is trimmed first, so an identifier of only spaces also throws, in the caller,
    // before any hit is made.
    if (text::trim(GooglePropertyID()).isEmpty())
        throw vediv::Exception(QStringLiteral("Google Property ID \"TID\" não informado!"));
}

TGoogleAnalyticsFactory TGoogleAnalytics::Factory() const
{
    // Each hit from this factory holds the client through m_self, which is how the client outlives
    // its owner's handle.
    return TGoogleAnalyticsFactory(m_self.lock());
}

void TGoogleAnalytics::Run(std::shared_ptr<ICommand> command)
{
    // Each report gets its own invoker with one command; the last-event stamp is taken after
    // Execute returns.
    TGoogleAnalyticsInvoker invoker(m_worker.get());
    invoker.Add(std::move(command));
    invoker.Execute();
    m_lastEventStamp = Now();
}

IGoogleAnalytics &TGoogleAnalytics::Event(const QString &AAction, const AnalyticsPairs &AParams)
{
    CheckPropertyID();
    auto hit = Factory().Event();
    hit->Action(AAction).EventParams(AParams);
    Run(hit->Send());
    return *this;
}

IGoogleAnalytics &TGoogleAnalytics::Exception(const QString &ADescription, bool AIsFatal)
{
    CheckPropertyID();
    auto hit = Factory().Exception();
    hit->Description(ADescription).isFatal(AIsFatal);
    Run(hit->Send());
    return *this;
}

IGoogleAnalytics &TGoogleAnalytics::ScreenView(const QString &AScreenName)
{
    CheckPropertyID();
    auto hit = Factory().ScreenView();
    hit->ScreenName(AScreenName);
    Run(hit->Send());
    return *this;
}

IGoogleAnalytics &TGoogleAnalytics::PageView(const QString &APage, const QString &ATitle)
{
    CheckPropertyID();
    auto hit = Factory().PageView();
    hit->Page(APage).Title(ATitle);
    Run(hit->Send());
    return *this;
}

IGoogleAnalytics &TGoogleAnalytics::FirstVisit(const QString &APage, const QString &ATitle)
{
    CheckPropertyID();
    auto hit = Factory().FirstVisit();
    hit->Page(APage).Title(ATitle);
    Run(hit->Send());
    return *this;
}

IGoogleAnalytics &TGoogleAnalytics::FormOpen(const QString &pFormName)
{
    CheckPropertyID();
    auto hit = Factory().PageView();
    // A form opening is reported as a page view whose page is the form name and whose title is
    // left empty.
    hit->DocumentHostName(m_appInfo.AppName()).Page(pFormName);
    Run(hit->Send());
    return *this;
}

IGoogleAnalytics &TGoogleAnalytics::StartSession(const QString &APage, const QString &ATitle)
{
    // The place and login always go as event pairs. The first visit follows at most once per
    // client and only if the place record flagged it; if Event throws, the flag stays set.
    AnalyticsPairs pairs;
    pairs.add(QStringLiteral("user_city"), m_place.city);
    pairs.add(QStringLiteral("user_region"), m_place.region);
    pairs.add(QStringLiteral("user_country"), m_place.country);
    pairs.add(QStringLiteral("app_version"), m_appInfo.AppVersion());
    pairs.add(QStringLiteral("user_login"), UserID());
    Event(QStringLiteral("session_start"), pairs);
    if (m_firstVisit) {
        FirstVisit(APage, ATitle);
        m_firstVisit = false;
    }
    return *this;
}

IGoogleAnalytics &TGoogleAnalytics::EndSession()
{
    Event(QStringLiteral("session_end"));
    // Zero is set after Run stamped the end, so the next hit's "_ss" is "1" again.
    m_lastEventStamp = 0;
    return *this;
}

IGoogleAnalytics &TGoogleAnalytics::PrepareParams(AnalyticsPairs &Params)
{
    // Incremented once per prepared request, so "seg" runs 1, 2, 3 across all this client's hits.
    const qint64 counter = ++m_requestCounter;
    QString propertyID;
    QString clienteID;
    QString userID;
    {
        const std::lock_guard lock(m_mutex);
        propertyID = m_googlePropertyID;
        clienteID = m_clienteID;
        userID = m_userID;
    }
    Params.set(QStringLiteral("v"), QStringLiteral("2"));
    Params.set(QStringLiteral("tid"), propertyID);
    Params.set(QStringLiteral("cid"), clienteID);
    if (!userID.isEmpty())
        Params.set(QStringLiteral("uid"), userID);
    Params.set(QStringLiteral("ul"), QStringLiteral("pt-br"));
    Params.set(QStringLiteral("sr"), m_platform.screenResolution);
    Params.set(QStringLiteral("uap"), m_platform.systemPlatform);
    Params.set(QStringLiteral("uapv"), m_platform.osBuild);
    Params.set(QStringLiteral("uapa"), m_platform.architecture);
    m_appInfo.PrepareParams(Params);
    Params.set(QStringLiteral("ds"), QStringLiteral("app"));
    // City, region and country joined by commas; empty parts stay as empty fields, as in ",,BR".
    Params.set(QStringLiteral("geoid"),
               m_place.city + QLatin1Char(',') + m_place.region + QLatin1Char(',') + m_place.country);
    Params.set(QStringLiteral("de"), QStringLiteral("UTF-8"));
    Params.set(QStringLiteral("sd"), m_platform.colourDepth);
    Params.set(QStringLiteral("gtm"), QStringLiteral("6vjs55"));
    Params.set(QStringLiteral("uaw"), QStringLiteral("0"));
    Params.set(QStringLiteral("_s"), QStringLiteral("1"));
    Params.set(QStringLiteral("sid"), QString::number(m_sessionStamp.load()));
    Params.set(QStringLiteral("sct"), QStringLiteral("1"));
    Params.set(QStringLiteral("seg"), QString::number(counter));
    Params.set(QStringLiteral("_ee"), QStringLiteral("1"));
    // Second-resolution comparison: with the last event stamped at 100, a hit prepared at 100
    // sends "0" and one at 101 sends "1"; a stamp of 0 always gives "1".
    Params.set(QStringLiteral("_ss"), Now() > m_lastEventStamp.load() ? QStringLiteral("1") : QStringLiteral("0"));
    return *this;
}

IGoogleAnalytics &TGoogleAnalytics::SendRequest(const AnalyticsPairs &pParams, const AnalyticsPairs &pBody)
{
    // Each guard returns silently: when disabled, when the internet source or transport is
    // missing, when offline, or when the user trims to empty or "MASTER".
    if (!m_enabled || !m_setup.internet || !m_setup.transport)
        return *this;
    if (!m_setup.internet->connected())
        return *this;
    const QString user = text::trim(UserID());
    if (user == QLatin1String("MASTER") || user.isEmpty())
        return *this;

    // Each event pair gets the prefix, so "description" goes out as "ep.description".
    AnalyticsPairs params = pParams;
    for (const AnalyticsPairs::Pair &pair : pBody.pairs())
        params.set(QStringLiteral("ep.") + pair.first, pair.second);
    m_setup.transport->send(BuildRequest(params));
    return *this;
}

AnalyticsRequest TGoogleAnalytics::BuildRequest(const AnalyticsPairs &params) const
{
    const QString url = URL();
    const QUrl endpoint(url);
    QString authority = endpoint.host();
    if (endpoint.port() >= 0)
        authority += QLatin1Char(':') + QString::number(endpoint.port());

    AnalyticsRequest request;
    request.url = EncodeAddress(url, params);
    const QString appName = m_appInfo.AppName();
    const QString appVersion = m_appInfo.AppVersion();
    request.headers = {
        {"authority", headerValue(authority)},
        {"accept", "*/*"},
        {"accept-language", "pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7"},
        {"content-length", "0"},
        {"sec-ch-ua", '"' + headerValue(appName) + "\";v=\"" + headerValue(appVersion) + '"'},
        {"sec-ch-ua-mobile", "?0"},
        {"sec-ch-ua-platform", "\"Windows\""},
        {"sec-fetch-mode", "no-cors"},
        {"sec-fetch-site", "cross-site"},
    };
    return request;
}

QByteArray TGoogleAnalytics::EncodeAddress(const QString &url, const AnalyticsPairs &params)
{
    // Only the pairs go through encodeComponent; with none there is no "?", and v=2 with en="a b"
    // gives "…?v=2&en=a%20b".
    QByteArray address = QUrl(url).toEncoded();
    if (params.isEmpty())
        return address;
    address += '?';
    bool first = true;
    for (const AnalyticsPairs::Pair &pair : params.pairs()) {
        if (!first)
            address += '&';
        first = false;
        address += encodeComponent(pair.first) + '=' + encodeComponent(pair.second);
    }
    return address;
}

} // namespace vediv::analytics
