#pragma once

#include "analytics/IInternetState.h"

#include <QNetworkInformation>

#include <atomic>
#include <memory>

class QObject;

namespace vediv::analytics {

// The platform's network information (the network list on Windows, NetworkManager or the
// system's network monitor elsewhere). Made on the application's thread, where the platform
// reports changes; the worker reads the last state reported. No backend, or a state the
// backend does not know, counts as not connected.
class QtInternetState : public IInternetState
{
public:
    QtInternetState();
    ~QtInternetState() override;
    bool connected() const override;

    static bool online(QNetworkInformation::Reachability reachability);

private:
    std::atomic<int> m_reachability;
    std::unique_ptr<QObject> m_receiver;
};

} // namespace vediv::analytics
