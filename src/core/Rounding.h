#pragma once

#include <cstdint>

namespace vediv {

// The one rounding of the suite: value / unit to the nearest whole number, a half going away from
// zero (unit above zero). Amounts cut to fewer places and decimal texts cut after a digit round by
// it: a cut text rounds as what it kept plus roundedQuotient(the digit after the cut, 10).
constexpr std::int64_t roundedQuotient(std::int64_t value, std::int64_t unit)
{
    std::int64_t quotient = value / unit;
    const std::int64_t remainder = value % unit;
    if (2 * (remainder < 0 ? -remainder : remainder) >= unit)
        quotient += value < 0 ? -1 : 1;
    return quotient;
}

static_assert(roundedQuotient(12345, 100) == 123 && roundedQuotient(12350, 100) == 124);
static_assert(roundedQuotient(-12350, 100) == -124 && roundedQuotient(-12349, 100) == -123);
static_assert(roundedQuotient(4, 10) == 0 && roundedQuotient(5, 10) == 1);

} // namespace vediv
