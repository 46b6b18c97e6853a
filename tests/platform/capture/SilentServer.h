#pragma once

#include <QString>
#include <atomic>
#include <thread>

namespace testsupport {

// A TCP server on 127.0.0.1 that takes every connection and never sends a byte, as a stream
// source that has stalled does. It lets a connection go after `holdSeconds`, so a program that
// would wait for it for good is let go before the test ends, and all of them when destroyed.
// Serves on a thread of its own.
class SilentServer {
public:
    explicit SilentServer(double holdSeconds = 15);
    ~SilentServer();
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    int port() const { return m_port; }
    // An FFmpeg input spec that reads an MPEG transport stream from it.
    QString spec() const;
    // How many connections it has taken so far.
    int connections() const { return m_connections.load(); }
    // How many connections it holds now, taken and not yet let go: until then a program reading
    // one waits, unless it gives up on it.
    int holding() const { return m_holding.load(); }

private:
    void serve();

    double m_holdSeconds;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<int> m_connections{0};
    std::atomic<int> m_holding{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace testsupport
