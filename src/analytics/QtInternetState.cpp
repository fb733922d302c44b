/*
 * Reports whether the platform says the machine is online. The constructor loads a reachability
 * backend, stores its current state and subscribes to its changes in an atomic int that
 * connected() can read from any thread. With no application object or no backend, the value stays
 * Unknown, which online() counts as offline.
 */
#include "analytics/QtInternetState.h"

#include <QCoreApplication>
#include <QObject>

namespace vediv::analytics {

QtInternetState::QtInternetState()
    : m_reachability(static_cast<int>(QNetworkInformation::Reachability::Unknown)),
      m_receiver(std::make_unique<QObject>())
{
    if (QCoreApplication::instance() == nullptr
        || !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    QNetworkInformation *information = QNetworkInformation::instance();
    if (information == nullptr)
        return;
    m_reachability = static_cast<int>(information->reachability());
    // The receiver is the connection's context object, so destroying it along with this object
    // cuts the connection first.
    QObject::connect(
        information, &QNetworkInformation::reachabilityChanged, m_receiver.get(),
        [this](QNetworkInformation::Reachability reachability) { m_reachability = static_cast<int>(reachability); },
        Qt::DirectConnection);
}

QtInternetState::~QtInternetState() = default;

bool QtInternetState::connected() const
{
    return online(static_cast<QNetworkInformation::Reachability>(m_reachability.load()));
}

bool QtInternetState::online(QNetworkInformation::Reachability reachability)
{
    return reachability == QNetworkInformation::Reachability::Online;
}

} // namespace vediv::analytics
