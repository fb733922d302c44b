#pragma once

#include <cstdint>
#include <random>

namespace vediv::demo {

// The demo's random numbers: the same seed gives the same installation on every machine, since
// mt19937's sequence is fixed by the standard (its distributions are not, so none is used).
class DemoRandom
{
public:
    explicit DemoRandom(std::uint32_t seed) : m_engine(seed) { }

    // A whole number from low to high, both included.
    std::int64_t between(std::int64_t low, std::int64_t high)
    {
        const std::uint64_t span = std::uint64_t(high - low) + 1;
        const std::uint64_t value = (std::uint64_t(m_engine()) << 32) | std::uint64_t(m_engine());
        return low + std::int64_t(value % span);
    }

    // True with the given chance in percent.
    bool percent(int chance) { return between(1, 100) <= chance; }

    template <typename List>
    const auto &pick(const List &list)
    {
        return list[size_t(between(0, std::int64_t(std::size(list)) - 1))];
    }

private:
    std::mt19937 m_engine;
};

} // namespace vediv::demo
