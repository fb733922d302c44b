#pragma once

namespace vediv {

// Thrown where a run stops because the program was asked to end (a termination signal in the
// batch tool). It is deliberately not a std::exception: the services turn every std::exception
// of their row processing into a failed result, and a cancellation must not become one; it
// unwinds through them (rolling back, writing no file) up to the driver that asked for it.
struct OperationCancelled
{
    int reason = 0; // what Cancellation::request() was given (the signal number)
};

// The process-wide request to stop the running work. Set from any thread; long work checks it
// at its progress points and before a file replaces the earlier one.
class Cancellation
{
public:
    // Safe from any thread; the first request's reason is kept.
    static void request(int reason) noexcept;
    static bool requested() noexcept;
    // The first request's reason, 0 while none came.
    static int reason() noexcept;
    // Throws OperationCancelled when a request came.
    static void throwIfRequested();
    // Forgets the request (tests).
    static void reset() noexcept;
};

} // namespace vediv
