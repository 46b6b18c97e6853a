#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>

namespace net {

// How long a transfer may take: to connect, and in all. Process-wide, read at the start of
// each transfer; tests shorten them so a stalled server costs seconds.
struct Timeouts {
    std::chrono::milliseconds connect{15000};
    std::chrono::milliseconds total{60000};

    static Timeouts current();
    static void setCurrent(const Timeouts &timeouts);
};

// What a transfer brought back: the body of a successful answer, or why there is none.
struct Response {
    int status = 0; // the HTTP status, 0 when no answer came
    QByteArray body;
    QString error; // empty on success

    bool ok() const { return error.isEmpty(); }
};

// Reads the resource at `url` (http or https) whole, blocking the calling thread, so it belongs
// on a background queue. Redirects are followed between http and https addresses (never from
// https down to http). TLS peers are verified against the system's authorities and the extra
// ones in REELHUE_CA_BUNDLE. Fails on any transport error, on a status outside 200..299 and as
// soon as the body grows past `maxBytes`, so a hostile server cannot fill memory. Ends within
// about a second once the process is ending (core::processIsEnding()), as a failure whose
// error says it was cancelled: the process's end never waits for the network. Any thread.
Response httpGet(const QUrl &url, qint64 maxBytes);

} // namespace net
