#include "platform/net/HttpGet.h"

#include "platform/net/CaBundle.h"

#include "platform/core/ProcessEnd.h"

#include <QLoggingCategory>

#include <curl/curl.h>

#include <memory>
#include <mutex>

// Failed transfers are told at info level: quiet unless QT_LOGGING_RULES asks for them.
Q_LOGGING_CATEGORY(lcNet, "reelhue.net", QtWarningMsg)

namespace net {

namespace {

constexpr long kMaxRedirects = 5;

std::mutex &timeoutsMutex()
{
    static std::mutex mutex;
    return mutex;
}

Timeouts &storedTimeouts()
{
    static Timeouts timeouts;
    return timeouts;
}

// libcurl's global state is set up once, before the first transfer of any thread.
void initialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
};

// The body as it arrives; the transfer stops once it would pass the limit.
struct Sink {
    QByteArray body;
    qint64 maxBytes = 0;
    bool tooLarge = false;
};

size_t appendBody(char *data, size_t size, size_t count, void *user)
{
    auto *sink = static_cast<Sink *>(user);
    const size_t bytes = size * count;
    if (sink->body.size() + qint64(bytes) > sink->maxBytes) {
        sink->tooLarge = true;
        return 0; // makes libcurl end the transfer with a write error
    }
    sink->body.append(data, qsizetype(bytes));
    return bytes;
}

// Called by libcurl while a transfer runs, at least about once a second even when nothing
// arrives: a non-zero answer ends it.
int stopAtProcessEnd(void *, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return core::processIsEnding() ? 1 : 0;
}

QString tooLargeError(qint64 maxBytes)
{
    return QStringLiteral("the answer is larger than %1 bytes").arg(maxBytes);
}

} // namespace

Timeouts Timeouts::current()
{
    std::lock_guard lock(timeoutsMutex());
    return storedTimeouts();
}

void Timeouts::setCurrent(const Timeouts &timeouts)
{
    std::lock_guard lock(timeoutsMutex());
    storedTimeouts() = timeouts;
}

Response httpGet(const QUrl &url, qint64 maxBytes)
{
    Response response;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        response.error = QStringLiteral("not an http or https address: %1").arg(url.toString());
        return response;
    }
    initialiseCurl();
    const QByteArray address = url.toEncoded();
    const Timeouts timeouts = Timeouts::current();
    // Declared before the transfer, so they outlive it: libcurl writes into both until cleanup.
    Sink sink;
    sink.maxBytes = maxBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) {
        response.error = QStringLiteral("cannot start a transfer");
        return response;
    }

    CURL *easy = curl.get();
    curl_easy_setopt(easy, CURLOPT_URL, address.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
        scheme == QLatin1String("https") ? "https" : "http,https");
    // Signals stay off: transfers run on worker threads, where a time-out alarm cannot.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(timeouts.connect.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(timeouts.total.count()));
    // A declared length above the limit is refused before any of the body arrives.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, stopAtProcessEnd);
    trustExtraCertificateAuthorities(easy);

    const CURLcode result = curl_easy_perform(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = int(status);
    if (sink.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = tooLargeError(maxBytes);
    } else if (result == CURLE_ABORTED_BY_CALLBACK) {
        response.error = QStringLiteral("cancelled: the process is ending");
    } else if (result != CURLE_OK) {
        response.error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(result));
    } else if (status < 200 || status > 299) {
        response.error = QStringLiteral("the server answered %1").arg(status);
    } else {
        response.body = std::move(sink.body);
    }
    if (!response.ok())
        qCInfo(lcNet) << "GET" << url.toString(QUrl::RemoveUserInfo) << "failed:" << response.error;
    return response;
}

} // namespace net
