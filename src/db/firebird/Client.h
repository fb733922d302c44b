#pragma once

#include <firebird/Interface.h>

namespace vediv::firebird {

// Entry to the Firebird client library. The master interface is the library's own process-wide
// object; it is the only shared state of this layer and is safe to reach from any thread.
class Client
{
public:
    static Firebird::IMaster *master();
    static Firebird::IUtil *util();

    // WIN1252's character set number in Firebird, the code page of the suite's databases.
    static constexpr unsigned CharSetWin1252 = 53;
    // Day 0 of Firebird's date count (17 November 1858) is day -15018 of the suite's count.
    static constexpr int DateOffset = 15018;
};

} // namespace vediv::firebird
