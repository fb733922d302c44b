#pragma once

#include <firebird/Interface.h>

namespace vediv::firebird {

// One status object of the client library for the calls of one owner; each call clears it.
class Status
{
public:
    Status();
    ~Status();
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    Firebird::CheckStatusWrapper *get() { return &m_wrapper; }
    bool failed() const;
    // Raises the translated failure when the last call failed.
    void check();

private:
    Firebird::CheckStatusWrapper m_wrapper;
};

} // namespace vediv::firebird
