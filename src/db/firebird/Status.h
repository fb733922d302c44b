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
    // The last call failed because the connection is gone (lost, shut down, the server away).
    bool connectionLost() const;
    // Raises the translated failure when the last call failed.
    void check();
    // The result of a call made with this status, checked at once: the next call clears the
    // status, so a failure left unchecked until later would be lost.
    template <typename T>
    T checked(T result)
    {
        check();
        return result;
    }

private:
    Firebird::CheckStatusWrapper m_wrapper;
};

} // namespace vediv::firebird
