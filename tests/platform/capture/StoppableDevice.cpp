#include "tests/platform/capture/StoppableDevice.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <numbers>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kPicturesPerSecond = 30;
constexpr int kSampleRate = 44100;
// Sound goes out in pieces of the size FFmpeg reads CAF sound in, so the last piece before a
// stop is never read short.
constexpr int kSamplesPerPiece = 2048;
// A device whose reader stopped taking what it sends, and fell this far behind, drops what it
// missed, as a camera drops the pictures nobody takes.
constexpr Clock::duration kMostBehind = 1s;
// How long a send waits for room before it looks whether the device was stopped.
constexpr timeval kSendWait{0, 100000};

} // namespace

std::unique_ptr<StoppableDevice> StoppableDevice::camera(int width, int height)
{
    // A YUV4MPEG stream: a line naming the size and rate, then each picture as a "FRAME" line
    // and its 4:2:0 planes, here all mid-grey.
    const QByteArray header = QStringLiteral("YUV4MPEG2 W%1 H%2 F%3:1 Ip A1:1 C420jpeg\n")
                                  .arg(width)
                                  .arg(height)
                                  .arg(kPicturesPerSecond)
                                  .toLatin1();
    const QByteArray picture = "FRAME\n" + QByteArray(width * height * 3 / 2, char(128));
    return std::unique_ptr<StoppableDevice>(new StoppableDevice({QStringLiteral("yuv4mpegpipe"),
        header, [picture](qint64) { return picture; }, Clock::duration(1s) / kPicturesPerSecond}));
}

std::unique_ptr<StoppableDevice> StoppableDevice::microphone(double frequency)
{
    // A CAF stream of unknown length (its header is big-endian): the sound's format, then
    // 16-bit little-endian samples. A raw sample format would not do: FFmpeg reads a second of
    // it before the device counts as open.
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out.writeRawData("caff", 4);
    out << quint16(1) << quint16(0); // version, flags
    out.writeRawData("desc", 4);
    out << qint64(32) << double(kSampleRate);
    out.writeRawData("lpcm", 4);
    out << quint32(2) // little-endian
        << quint32(2) << quint32(1) // bytes in a frame of samples, frames in a packet
        << quint32(1) << quint32(16); // channels, bits in a sample
    out.writeRawData("data", 4);
    out << qint64(-1) << quint32(0); // size not known, no edits
    const auto tone = [frequency](qint64 piece) {
        QByteArray samples(kSamplesPerPiece * 2, Qt::Uninitialized);
        for (int i = 0; i < kSamplesPerPiece; ++i) {
            const double time = double(piece * kSamplesPerPiece + i) / kSampleRate;
            const auto value
                = qint16(std::lround(4096 * std::sin(2 * std::numbers::pi * frequency * time)));
            qToLittleEndian(value, samples.data() + 2 * i);
        }
        return samples;
    };
    return std::unique_ptr<StoppableDevice>(new StoppableDevice({QStringLiteral("caf"), header,
        tone, Clock::duration(1s) * kSamplesPerPiece / kSampleRate}));
}

StoppableDevice::StoppableDevice(Stream stream)
    : m_stream(std::move(stream))
    , m_path(m_folder.filePath(QStringLiteral("device")))
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = m_path.toLocal8Bit();
    m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listener < 0 || path.size() >= qsizetype(sizeof address.sun_path))
        return;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 8) != 0)
        return;
    m_thread = std::thread([this] { serve(); });
}

StoppableDevice::~StoppableDevice()
{
    stop();
}

QString StoppableDevice::spec() const
{
    return QStringLiteral("%1:unix:%2").arg(m_stream.format, m_path);
}

void StoppableDevice::stop()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_stopping)
            m_stoppedAt = Clock::now();
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
    m_listener = -1;
}

void StoppableDevice::serve()
{
    // A local socket counts what its reader has not taken yet against the sender's buffer: one
    // piece of it (the system doubles what it is given) keeps the stream at most a few pieces
    // ahead of the program.
    const int unread = int(m_stream.piece(0).size());
    std::vector<int> connections;
    qint64 sent = 0;
    auto due = Clock::now();
    for (bool stopping = false; !stopping;) {
        Clock::time_point until;
        {
            std::unique_lock lock(m_mutex);
            stopping = m_wake.wait_until(lock, due, [this] { return m_stopping.load(); });
            // What fell due before stop() still goes out, however late this thread woke: the
            // stream ends where the test stopped it.
            until = stopping ? m_stoppedAt : Clock::now();
        }
        for (int connection;
             (connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            ::setsockopt(connection, SOL_SOCKET, SO_SNDBUF, &unread, sizeof unread);
            ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &kSendWait, sizeof kSendWait);
            if (sendAll(connection, m_stream.header))
                connections.push_back(connection);
            else
                ::close(connection);
        }
        if (until - due > kMostBehind)
            due = until;
        for (; due <= until; due += m_stream.pieceTime) {
            const QByteArray piece = m_stream.piece(sent++);
            std::erase_if(connections, [&](int connection) {
                if (sendAll(connection, piece))
                    return false;
                ::close(connection);
                return true;
            });
        }
    }
    // Closed after all that was sent, so the program reads it to the end.
    for (int connection : connections)
        ::close(connection);
}

bool StoppableDevice::sendAll(int connection, const QByteArray &bytes) const
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::send(
            connection, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (written > 0)
            done += written;
        else if (written == 0 || (errno != EAGAIN && errno != EINTR) || m_stopping)
            return false;
    }
    return true;
}

} // namespace testsupport
