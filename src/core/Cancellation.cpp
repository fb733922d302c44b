#include "core/Cancellation.h"

#include <atomic>

namespace vediv {

namespace {
std::atomic<int> requestedReason{0};
} // namespace

void Cancellation::request(int reason) noexcept
{
    int none = 0;
    requestedReason.compare_exchange_strong(none, reason == 0 ? -1 : reason);
}

bool Cancellation::requested() noexcept
{
    return requestedReason.load() != 0;
}

int Cancellation::reason() noexcept
{
    const int value = requestedReason.load();
    return value < 0 ? 0 : value;
}

void Cancellation::throwIfRequested()
{
    if (const int value = requestedReason.load(); value != 0)
        throw OperationCancelled{value < 0 ? 0 : value};
}

void Cancellation::reset() noexcept
{
    requestedReason.store(0);
}

} // namespace vediv
