#pragma once

#include "analytics/AnalyticsPairs.h"
#include "analytics/ICommand.h"
#include "analytics/IGoogleAnalytics.h"

#include <memory>

namespace vediv::analytics {

// What every hit shares: its client, and an Execute that takes the client's common parameters,
// adds the hit's own and sends the request. A hit lives for one report; it keeps its client alive
// until its request has gone, also when the client's owner lets it go in the meantime.
class TGoogleAnalyticsHit : public ICommand, public std::enable_shared_from_this<TGoogleAnalyticsHit>
{
public:
    explicit TGoogleAnalyticsHit(std::shared_ptr<IGoogleAnalytics> parent);

    // The hit as the command that the invoker runs.
    std::shared_ptr<ICommand> Send();
    void Execute() override;

protected:
    // Sets "en" and the hit's further parameters, after the common ones.
    virtual void SetHitParams(AnalyticsPairs &params) const = 0;
    // The pairs sent as "ep." + name; none unless the hit has event parameters.
    virtual AnalyticsPairs HitEventParams() const { return AnalyticsPairs(); }

    IGoogleAnalytics &parent() const { return *m_parent; }

private:
    std::shared_ptr<IGoogleAnalytics> m_parent;
};

} // namespace vediv::analytics
