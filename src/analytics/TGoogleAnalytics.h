#pragma once

#include "analytics/AnalyticsSettings.h"
#include "analytics/GoogleAnalyticsSetup.h"
#include "analytics/IGoogleAnalytics.h"
#include "analytics/PlatformFacts.h"
#include "analytics/TGoogleAppInfo.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

namespace vediv::analytics {

class AnalyticsWorker;
class ICommand;
class TGoogleAnalyticsFactory;

// The usage-analytics client. One per process through New (and SharedAnalytics); tests make their
// own through Create.
//
// Its hits hold it while their requests wait and go, so a client may outlive its owner's last
// reference. What its owner holds is a separate handle: letting go of the last one waits up to
// 500 ms for the queued requests, then drops those not started and leaves the one in flight to
// end by itself on the worker, which still holds the client.
class TGoogleAnalytics final : public IGoogleAnalytics
{
public:
    static std::shared_ptr<TGoogleAnalytics> Create(const QString &AGooglePropertyID, const QString &AUserID,
                                                    GoogleAnalyticsSetup setup);
    // The process's client: made on the first call, with the process's surroundings (see
    // SharedAnalytics.h); later calls set its property and user identifiers.
    static std::shared_ptr<IGoogleAnalytics> New(const QString &AGooglePropertyID, const QString &AUserID);

    // The process's client when New has made it; empty otherwise. Makes nothing.
    static std::shared_ptr<TGoogleAnalytics> ProcessClient();

    ~TGoogleAnalytics() override;

    QString GooglePropertyID() const override;
    IGoogleAnalytics &GooglePropertyID(const QString &value) override;
    QString ClienteID() const override;
    IGoogleAnalytics &ClienteID(const QString &value) override;
    QString UserID() const override;
    IGoogleAnalytics &UserID(const QString &value) override;
    QString SystemPlatform() const override { return m_platform.systemPlatform; }
    QString ScreenResolution() const override { return m_platform.screenResolution; }
    QString URL() const override;
    IGoogleAnalytics &URL(const QString &value) override;
    IGoogleAppInfo &AppInfo() override { return m_appInfo; }

    IGoogleAnalytics &Event(const QString &AAction, const AnalyticsPairs &AParams = AnalyticsPairs()) override;
    IGoogleAnalytics &Exception(const QString &ADescription, bool AIsFatal) override;
    IGoogleAnalytics &ScreenView(const QString &AScreenName) override;
    IGoogleAnalytics &PageView(const QString &APage, const QString &ATitle) override;
    IGoogleAnalytics &FirstVisit(const QString &APage, const QString &ATitle) override;
    IGoogleAnalytics &FormOpen(const QString &pFormName) override;
    IGoogleAnalytics &StartSession(const QString &APage, const QString &ATitle) override;
    IGoogleAnalytics &EndSession() override;

    IGoogleAnalytics &PrepareParams(AnalyticsPairs &Params) override;
    IGoogleAnalytics &SendRequest(const AnalyticsPairs &pParams, const AnalyticsPairs &pBody) override;

    // Whether requests can go out at all (the settings file's switch, the environment's, a valid endpoint).
    bool Enabled() const { return m_enabled; }
    const PlatformFacts &Platform() const { return m_platform; }
    const AnalyticsPlace &Place() const { return m_place; }
    bool FirstVisitFlag() const { return m_firstVisit; }
    qint64 RequestCounter() const { return m_requestCounter; }
    qint64 SessionStamp() const { return m_sessionStamp; }
    qint64 LastEventStamp() const { return m_lastEventStamp; }
    // Whether every report made so far has been sent (or dropped), waiting up to the limit.
    bool WaitUntilIdle(std::chrono::milliseconds limit);

    // The request as it would go out for these parameters: the encoded address and the headers.
    AnalyticsRequest BuildRequest(const AnalyticsPairs &params) const;
    // name=value pairs joined by "&" after "?"; names and values percent-encoded so that none of
    // them can add or cut a parameter.
    static QByteArray EncodeAddress(const QString &url, const AnalyticsPairs &params);
    // Ten digits (the first from 1 to 7, the others from 0 to 8), ".", the stamp.
    static QString MakeClienteID(qint64 stamp);

private:
    TGoogleAnalytics(const QString &AGooglePropertyID, const QString &AUserID, GoogleAnalyticsSetup setup);
    void CheckPropertyID() const;
    TGoogleAnalyticsFactory Factory() const;
    void Run(std::shared_ptr<ICommand> command);
    qint64 Now() const;
    void Close();

    std::weak_ptr<TGoogleAnalytics> m_self;
    GoogleAnalyticsSetup m_setup;

    mutable std::mutex m_mutex; // the texts below, set on the caller's thread and read by the worker
    QString m_googlePropertyID;
    QString m_clienteID;
    QString m_userID;
    QString m_url;

    bool m_enabled = true;
    PlatformFacts m_platform;
    AnalyticsPlace m_place;
    std::atomic<bool> m_firstVisit{true};
    std::atomic<qint64> m_requestCounter{0};
    std::atomic<qint64> m_sessionStamp{0};
    std::atomic<qint64> m_lastEventStamp{0};
    TGoogleAppInfo m_appInfo;
    std::unique_ptr<AnalyticsWorker> m_worker;
};

} // namespace vediv::analytics
