/*
 * Runs a loopback TCP listener whose own thread accepts connections and keeps each one open and
 * silent until its hold time passes, then closes it. The constructor binds a system-chosen port,
 * reads it back with getsockname, and only then starts serve(). If any step fails, the port stays
 * 0 and no thread runs. The destructor raises m_stop and joins before closing the listener, so
 * serve() never polls a closed descriptor.
 */
#include "tests/platform/capture/SilentServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace testsupport {

SilentServer::SilentServer(double holdSeconds)
    : m_holdSeconds(holdSeconds)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0
        || ::listen(m_listener, 8) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

SilentServer::~SilentServer()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

QString SilentServer::spec() const
{
    return QStringLiteral("mpegts:tcp://127.0.0.1:%1").arg(m_port);
}

void SilentServer::serve()
{
    using Clock = std::chrono::steady_clock;
    // A fractional hold converts exactly to clock ticks; for example, 0.5 becomes 500 ms past each
    // accept.
    const auto hold
        = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(m_holdSeconds));
    std::vector<std::pair<int, Clock::time_point>> held;
    while (!m_stop) {
        pollfd waiting{m_listener, POLLIN, 0};
        // The 20 ms timeout bounds how long the destructor waits for the loop to see m_stop, and
        // lets expired holds close even when nobody connects.
        if (::poll(&waiting, 1, 20) > 0) {
            const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) {
                held.emplace_back(connection, Clock::now() + hold);
                ++m_connections;
                ++m_holding;
            }
        }
        for (auto it = held.begin(); it != held.end();) {
            if (Clock::now() < it->second) {
                ++it;
                continue;
            }
            ::close(it->first);
            it = held.erase(it);
            --m_holding;
        }
    }
    // Connections still inside their hold are closed here once stopping.
    for (const auto &connection : held)
        ::close(connection.first);
}

} // namespace testsupport
