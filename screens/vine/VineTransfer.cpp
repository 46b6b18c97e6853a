/*
 * Holds the libcurl callbacks and helpers that a Vine post runs through. The exchange gives each
 * request a body collector or discarder and a progress function set with vineSetProgress. For the
 * media host, vineUploadFile streams a file and pulls the upload key from the reply headers. A
 * cancel flag and a progress callback are shared process-wide through atomics, since the flag may
 * be set from another thread while libcurl polls it. A progress function returns nonzero to make
 * libcurl abort the transfer, which happens when the process is ending or the flag is set.
 */
#include "screens/vine/VineTransfer.h"

#include "screens/vine/VineClient.h"
#include "screens/vine/VineService.h"

#include "platform/core/ConsoleLog.h"
#include "platform/core/ProcessEnd.h"

#include <QLoggingCategory>
#include <QString>

#include <atomic>
#include <cstdio>

// Its default threshold is warning, so the debug trace below stays silent unless logging rules
// enable this category.
Q_LOGGING_CATEGORY(lcVineTrace, "reelhue.vine.trace", QtWarningMsg)

namespace {

// Set by vineCancel, possibly from another thread, and read by the progress functions while a
// transfer runs.
std::atomic<int> g_cancelled{0};
std::atomic<VineProgressCallback> g_progressCallback{nullptr};

// Any return from a write or header callback that differs from the byte count makes libcurl fail
// the transfer with a write error.
constexpr std::size_t kRefused = ~std::size_t(0);
constexpr std::size_t kUploadKeyLimit = 300;

// Whether the post must stop because the process is ending: its end does not wait for the
// network.
bool processEnding()
{
    if (!core::processIsEnding())
        return false;
    core::consoleLog(QStringLiteral("cancelled: the process is ending"));
    return true;
}

// Reports one upload fraction; answers whether the transfer must stop.
int reportProgress(double fraction)
{
    // Checked before anything is reported, so an ending process does not run the callback.
    if (processEnding())
        return 1;
    const float value = float(fraction);
    core::consoleLog(QString::asprintf("percent=%f", double(value)));
    // Loaded once into a local, so a concurrent vineSetProgressCallback cannot change it between
    // the test and the call.
    if (const VineProgressCallback callback = g_progressCallback.load())
        callback(value);
    return g_cancelled.load() ? 1 : 0;
}

// A header line for the trace, with the session key left out: it is as good as the password
// for as long as the session lasts.
QString traceableHeader(QString line)
{
    line = line.trimmed();
    // The whole line is replaced and the name is matched without case, so no part of the key
    // reaches the trace however the name is spelled.
    if (line.startsWith(QLatin1String("vine-session-id:"), Qt::CaseInsensitive))
        line = QStringLiteral("vine-session-id: (withheld)");
    return line;
}

} // namespace

int vineCancel()
{
    g_cancelled = 1;
    return 0;
}

int vineIsCancelled()
{
    return g_cancelled.load();
}

void vineResetCancel()
{
    g_cancelled = 0;
}

VineProgressCallback vineSetProgressCallback(VineProgressCallback callback)
{
    g_progressCallback = callback;
    return callback;
}

std::size_t vineCollectBody(char *data, std::size_t size, std::size_t count, void *userData)
{
    // Null data or a missing buffer fails the transfer instead of being dereferenced.
    if (!data || !userData)
        return kRefused;
    auto *buffer = static_cast<VineReplyBuffer *>(userData);
    const std::size_t bytes = size * count;
    // With 1048000 bytes held, a 1000-byte chunk would pass kLimit (1048576), so it is refused and
    // libcurl stops the transfer.
    if (buffer->data.size() + bytes > VineReplyBuffer::kLimit)
        return kRefused;
    buffer->data.append(data, bytes);
    return count;
}

// Takes every byte and drops it, so the reply counts as received without being kept.
std::size_t vineDiscardBody(char *, std::size_t size, std::size_t count, void *)
{
    return size * count;
}

std::size_t vineReadFile(char *buffer, std::size_t size, std::size_t count, void *file)
{
    // fread returns 0 at the end of the file, which tells libcurl the upload is complete.
    return std::fread(buffer, size, count, static_cast<std::FILE *>(file));
}

int vineDebugTrace(CURL *, curl_infotype kind, char *data, std::size_t size, void *)
{
    // Returning early when the category is off skips converting the data; the result is 0 in every
    // case, which libcurl requires.
    if (!lcVineTrace().isDebugEnabled())
        return 0;
    // Bodies are never traced: they carry the password, the session key and whole videos.
    switch (kind) {
    case CURLINFO_HEADER_IN:
        qCDebug(lcVineTrace).noquote()
            << "[HEADER_IN]" + traceableHeader(QString::fromUtf8(data, qsizetype(size)));
        break;
    case CURLINFO_HEADER_OUT:
        // Outgoing headers arrive as a block, so they are split on newlines and blank lines
        // dropped before each one is filtered.
        for (const QString &line : QString::fromUtf8(data, qsizetype(size)).split('\n'))
            if (!line.trimmed().isEmpty())
                qCDebug(lcVineTrace).noquote() << "[HEADER_OUT]" + traceableHeader(line);
        break;
    case CURLINFO_DATA_IN:
        qCDebug(lcVineTrace).noquote() << QStringLiteral("[DATA_IN](%1 bytes)").arg(size);
        break;
    case CURLINFO_DATA_OUT:
        qCDebug(lcVineTrace).noquote() << QStringLiteral("[DATA_OUT](%1 bytes)").arg(size);
        break;
    default:
        break;
    }
    return 0;
}

int vineLoginProgress(void *, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // The login request takes no progress figures; it only aborts, when the process is ending or
    // the cancel flag is set.
    if (processEnding())
        return 1;
    if (!g_cancelled.load())
        return 0;
    core::consoleLog(QStringLiteral("check to cancel"));
    return 1;
}

int vineThumbProgress(void *sizes, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
{
    const auto *known = static_cast<const VineProgressSizes *>(sizes);
    // The poster reports from 0.1 up: with total 1000 and 100 bytes sent, 100 / 1000 * 0.8 + 0.1 =
    // 0.18.
    return reportProgress(double(uploaded) / double(known->total) * 0.8 + 0.1);
}

int vineVideoProgress(void *sizes, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
{
    const auto *known = static_cast<const VineProgressSizes *>(sizes);
    // The video continues after the poster's bytes: with total 1000, poster 100 and 400 video
    // bytes sent, (100 + 400) / 1000 * 0.8 + 0.1 = 0.5, reaching 0.9 when poster plus uploaded
    // equals total.
    return reportProgress(double(known->poster + uploaded) / double(known->total) * 0.8 + 0.1);
}

void vineSetProgress(CURL *handle, VineProgressFunction function, VineProgressSizes *sizes)
{
    // libcurl calls no progress function while NOPROGRESS is on, so it is switched off here.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, function);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, sizes);
}

std::int64_t vineFileSize(const char *path)
{
    std::FILE *file = std::fopen(path, "rb");
    if (!file)
        return 0;
    std::int64_t size = 0;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = qMax<std::int64_t>(0, std::ftell(file));
    std::fclose(file);
    return size;
}

std::string vineUploadKey(const std::string &headers)
{
    static const std::string kName = "X-Upload-Key:";
    // The name is matched with case, at its first occurrence anywhere in the block.
    const std::size_t at = headers.find(kName);
    if (at == std::string::npos)
        return {};
    std::size_t start = at + kName.size();
    while (start < headers.size() && (headers[start] == ' ' || headers[start] == '\t'))
        ++start;
    const std::size_t end = headers.find_first_of("\r\n", start);
    // For "X-Upload-Key: abc\r\n" the blank is skipped and the value stops at the carriage return,
    // giving "abc"; with no line end, the rest of the block is taken.
    std::string value = headers.substr(start, end == std::string::npos ? end : end - start);
    return value.size() < kUploadKeyLimit ? value : std::string();
}

int vineUploadFile(CURL *handle, const char *path, bool isVideo, const std::string &sessionKey,
    std::string &fileUrl)
{
    // The file stays open for the whole transfer, because vineReadFile reads it as libcurl sends.
    // When it cannot be opened, 81 is returned without touching the handle.
    std::FILE *file = std::fopen(path, "rb");
    if (!file)
        return 81;
    std::fseek(file, 0, SEEK_END);
    // The size sets the upload length; ftell's -1 on failure becomes 0 below.
    const long size = std::ftell(file);
    std::rewind(file);

    const std::string url = vineMediaUrl(isVideo ? kVineVideoPath : kVinePosterPath);
    curl_slist *headers = curl_slist_append(
        nullptr, isVideo ? "Content-Type: video/mp4" : "Content-Type: image/jpeg");
    headers = curl_slist_append(headers, vineSessionHeader(sessionKey).c_str());
    VineReplyBuffer replyHeaders;
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    // POST is cleared because the handle also serves the exchange's other requests; with UPLOAD
    // set, libcurl sends the file as an HTTP PUT.
    curl_easy_setopt(handle, CURLOPT_POST, 0L);
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, vineReadFile);
    curl_easy_setopt(handle, CURLOPT_READDATA, file);
    curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, curl_off_t(qMax(0L, size)));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, vineDiscardBody);
    // Only the headers are kept, collected under the same limit as bodies, since the upload key
    // comes back in them.
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, vineCollectBody);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &replyHeaders);
    // A refused upload (4xx or 5xx) fails like a broken transfer.
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);

    const CURLcode result = curl_easy_perform(handle);
    // These options point at replyHeaders, the header list and the file, which go out of scope or
    // are freed below, so they are cleared before the handle makes another request.
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, nullptr);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, nullptr);
    curl_easy_setopt(handle, CURLOPT_READDATA, nullptr);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 0L);

    // On failure fileUrl is left as it was; on success it can still end up empty when no usable
    // key came back.
    if (result != CURLE_OK)
        core::consoleLog(QStringLiteral("upload video error!"));
    else
        fileUrl = vineUploadKey(replyHeaders.data);
    curl_slist_free_all(headers);
    std::fclose(file);
    return int(result);
}
