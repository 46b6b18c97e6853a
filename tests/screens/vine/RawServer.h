#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

// A TCP server on 127.0.0.1 that does not speak HTTP: it answers every connection with a few
// bytes of garbage and hangs up, or it accepts and never says anything.
class RawServer {
public:
    enum class Behaviour { Garbage, Silent };

    explicit RawServer(Behaviour behaviour);
    ~RawServer();
    RawServer(const RawServer &) = delete;
    RawServer &operator=(const RawServer &) = delete;

    // "<scheme>://127.0.0.1:<port>".
    std::string baseUrl(const std::string &scheme = "https") const;
    int connections() const { return m_connections; }

private:
    void serve();

    Behaviour m_behaviour;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    std::atomic<int> m_connections{0};
    std::vector<int> m_held;
    std::thread m_thread;
};
