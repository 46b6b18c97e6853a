#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace testsupport {

// The longest a picture or a piece of sound lasts, from a StoppableDevice or from the FFmpeg
// generators the tests use beside one: a recording may end that far past the moment its last
// media came.
constexpr double kLongestMediaPieceSeconds = 0.05;

// A camera or microphone that delivers until the test stops it, as one unplugged at the moment
// the test chooses. It serves a stream on a local socket that the program opens through its
// input spec, like any device, and on a thread of its own streams to each connection in real
// time, a picture or 2048 samples of sound at a time. Like a device it holds no store of old
// media: what the program has not read yet is never more than a few of those pieces. stop()
// ends every stream: the program reads what was sent before it and then the end of the
// stream, as from a generator that ran dry.
class StoppableDevice {
public:
    // Grey pictures of `width` x `height` (even numbers) at 30 a second.
    static std::unique_ptr<StoppableDevice> camera(int width, int height);
    // A tone of `frequency` Hz, mono at 44.1 kHz.
    static std::unique_ptr<StoppableDevice> microphone(double frequency = 440);
    // Stops it.
    ~StoppableDevice();
    StoppableDevice(const StoppableDevice &) = delete;
    StoppableDevice &operator=(const StoppableDevice &) = delete;

    // The FFmpeg input spec that opens it, for REELHUE_CAMERA or REELHUE_MICROPHONE.
    QString spec() const;
    // Ends every stream where it is now and takes no connection after; returns once they are
    // closed.
    void stop();

private:
    // What it streams: `header` once at the start of each connection, then `piece(n)` every
    // `pieceTime`, n counting from 0.
    struct Stream {
        QString format;
        QByteArray header;
        std::function<QByteArray(qint64)> piece;
        std::chrono::steady_clock::duration pieceTime;
    };

    explicit StoppableDevice(Stream stream);
    void serve();
    // Sends all of `bytes`; false when the connection failed, or gave up after stop().
    bool sendAll(int connection, const QByteArray &bytes) const;

    Stream m_stream;
    QTemporaryDir m_folder;
    QString m_path;
    int m_listener = -1;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::atomic<bool> m_stopping{false};
    std::chrono::steady_clock::time_point m_stoppedAt;
    std::thread m_thread;
};

} // namespace testsupport
