#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vediv::test {

// A TCP line between the client and a server on this machine that can fall silent: after silence()
// the connections made so far stay open but pass nothing more either way, as a server that stopped
// answering (or a network that drops everything) looks to the client; connections made after it
// pass again. Connect to port().
class SilentRelay
{
public:
    explicit SilentRelay(int serverPort) : m_serverPort(serverPort)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback(0);
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(m_listener, 8) != 0)
            throw std::runtime_error("the relay could not listen");
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { acceptLoop(); });
    }

    ~SilentRelay()
    {
        cut();
        m_acceptor.join(); // no line is added after this
        for (std::thread &thread : m_threads)
            thread.join();
        for (int socket : m_sockets)
            ::close(socket);
        ::close(m_listener);
    }

    SilentRelay(const SilentRelay &) = delete;
    SilentRelay &operator=(const SilentRelay &) = delete;

    int port() const { return m_port; }
    void silence() { m_silentBelow = m_lines.load(); }
    // How many times the client sent something that a silent line held back: from the first on,
    // the client's call is waiting for an answer that will not come.
    int heldRequests() const { return m_heldRequests.load(); }
    // Cuts the line: the waits on both sides end (the client's call waiting for an answer fails).
    void cut()
    {
        m_stopping = true;
        const std::lock_guard lock(m_lock);
        for (int socket : m_sockets)
            ::shutdown(socket, SHUT_RDWR);
        ::shutdown(m_listener, SHUT_RDWR);
    }

private:
    static sockaddr_in loopback(int port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    void acceptLoop()
    {
        while (!m_stopping) {
            pollfd waiting{m_listener, POLLIN, 0};
            if (::poll(&waiting, 1, 100) <= 0)
                continue;
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address = loopback(m_serverPort);
            if (::connect(server, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
                ::close(server);
                ::close(client);
                continue;
            }
            const std::lock_guard lock(m_lock);
            m_sockets.push_back(client);
            m_sockets.push_back(server);
            m_threads.emplace_back([this, client, server, line = m_lines++] { relay(client, server, line); });
        }
    }

    void relay(int client, int server, int line)
    {
        pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        char buffer[16384];
        while (!m_stopping) {
            if (::poll(ends, 2, 100) <= 0)
                continue;
            for (int side = 0; side < 2; ++side) {
                if (!(ends[side].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t got = ::read(ends[side].fd, buffer, sizeof buffer);
                if (got <= 0)
                    return;
                if (line < m_silentBelow) {
                    if (side == 0)
                        ++m_heldRequests;
                    continue;
                }
                if (!writeAll(ends[1 - side].fd, buffer, size_t(got)))
                    return;
            }
        }
    }

    static bool writeAll(int socket, const char *data, size_t size)
    {
        while (size > 0) {
            // A peer that has closed its end (the program giving a line up) fails the write; MSG_NOSIGNAL
            // keeps that from ending the test process with SIGPIPE.
            const ssize_t written = ::send(socket, data, size, MSG_NOSIGNAL);
            if (written <= 0)
                return false;
            data += written;
            size -= size_t(written);
        }
        return true;
    }

    int m_serverPort;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<int> m_lines{0};
    std::atomic<int> m_silentBelow{0};
    std::atomic<int> m_heldRequests{0};
    std::atomic<bool> m_stopping{false};
    std::mutex m_lock;
    std::vector<int> m_sockets;
    std::thread m_acceptor;
    std::vector<std::thread> m_threads;
};

} // namespace vediv::test
