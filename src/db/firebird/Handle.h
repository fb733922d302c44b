#pragma once

#include <utility>

namespace vediv::firebird {

// Owns one reference to a reference-counted Firebird interface and releases it exactly once.
// Firebird's detach, commit, rollback, free and close release the interface themselves when they
// succeed; after such a call the owner gives the pointer up with forget() instead of releasing it.
template <typename T>
class Handle
{
public:
    Handle() = default;
    explicit Handle(T *ptr) : m_ptr(ptr) { }
    ~Handle() { reset(); }

    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    Handle(Handle &&other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) { }
    Handle &operator=(Handle &&other) noexcept
    {
        if (this != &other) {
            reset();
            m_ptr = std::exchange(other.m_ptr, nullptr);
        }
        return *this;
    }

    T *get() const { return m_ptr; }
    T *operator->() const { return m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }

    void reset(T *ptr = nullptr)
    {
        if (m_ptr)
            m_ptr->release();
        m_ptr = ptr;
    }

    // The interface released itself (a successful detach, commit, free or close).
    void forget() { m_ptr = nullptr; }

private:
    T *m_ptr = nullptr;
};

} // namespace vediv::firebird
