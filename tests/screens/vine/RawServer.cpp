/*
 * Runs a loopback TCP listener with one background thread that accepts connections until it is
 * woken through a pipe. Each accepted connection is counted in an atomic that the test thread
 * reads. In Garbage mode the server writes a fixed byte string and closes the connection. In
 * Silent mode it keeps the connection open until destruction, so the peer waits on a connection
 * that never answers.
 */
#include "tests/screens/vine/RawServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

RawServer::RawServer(Behaviour behaviour)
    : m_behaviour(behaviour)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // sin_port is left at zero, so bind takes a free port and getsockname reads it back.
    EXPECT_EQ(::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length), 0);
    EXPECT_EQ(::listen(m_listener, 8), 0);
    ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
    EXPECT_EQ(::pipe(m_wake), 0);
    m_thread = std::thread([this] { serve(); });
}

RawServer::~RawServer()
{
    const char stop = 1;
    // One byte on the pipe makes poll in serve see the wake end and return; joining before closing
    // keeps the two threads off the same sockets and off m_held.
    EXPECT_EQ(::write(m_wake[1], &stop, 1), 1);
    m_thread.join();
    for (const int connection : m_held)
        ::close(connection);
    ::close(m_listener);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

std::string RawServer::baseUrl(const std::string &scheme) const
{
    return scheme + "://127.0.0.1:" + std::to_string(m_port);
}

void RawServer::serve()
{
    for (;;) {
        pollfd waits[2] = {{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0 || (waits[1].revents & POLLIN))
            return;
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        ++m_connections;
        if (m_behaviour == Behaviour::Silent) {
            m_held.push_back(connection);
            continue;
        }
        static const char kGarbage[] = "\x16\x03\x01 this is not what you asked for\r\n\r\n";
        [[maybe_unused]] const ssize_t sent = ::send(connection, kGarbage, sizeof kGarbage - 1, 0);
        ::close(connection);
    }
}
