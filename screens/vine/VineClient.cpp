/*
 * Runs one whole post over a single libcurl easy handle: log-in for a session key, the channel
 * lookup, the poster upload, then the video upload, the multipart post and log-out. Each step sets
 * only the options it needs on the shared handle. After its transfer, each step clears any header
 * or form pointers, since those lists are freed when the step returns. One reply buffer is cleared
 * and reused for every request, and the progress reporting is switched for each step. A step that
 * fails returns its code at once, and the later steps never run.
 */
#include "screens/vine/VineClient.h"

#include "screens/vine/VineChannels.h"
#include "screens/vine/VineService.h"
#include "screens/vine/VineTransfer.h"

#include "platform/core/ConsoleLog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

namespace {

// A key longer than 200 characters makes the log-in unusable.
constexpr std::size_t kSessionKeyLimit = 200;
// This is sent as the description when the caption is an empty string.
constexpr const char *kEmptyCaptionTag = "#pelltarrow";

// These deleters free each curl object on every return path.
struct HandleDeleter {
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
struct MimeDeleter {
    void operator()(curl_mime *mime) const { curl_mime_free(mime); }
};
using Handle = std::unique_ptr<CURL, HandleDeleter>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;
using Mime = std::unique_ptr<curl_mime, MimeDeleter>;

void initialiseCurlOnce()
{
    static std::once_flag once;
    // libcurl's global set-up is not thread-safe. call_once runs it once per process and makes a
    // concurrent first caller wait.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Sends the reply body of the next request into `reply`, emptied first.
void collectBodyInto(CURL *handle, VineReplyBuffer &reply)
{
    // The handle and buffer are shared by every step, so without clearing, one reply would be
    // appended to the last.
    reply.data.clear();
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, vineCollectBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply);
}

long responseCode(CURL *handle)
{
    // This stays 0 when no response was received.
    long code = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

// The session key of a log-in reply, or nothing when the reply is unusable.
std::optional<std::string> sessionKeyFrom(const std::string &reply)
{
    QJsonParseError error;
    const QJsonDocument document
        = QJsonDocument::fromJson(QByteArray::fromStdString(reply), &error);
    if (error.error != QJsonParseError::NoError) {
        core::consoleLog(QStringLiteral("json parse failed \r\n"));
        return std::nullopt;
    }
    // A missing "data" or "key", or a key that is not text, gives no session.
    const QJsonValue key = document.object().value("data").toObject().value("key");
    if (!key.isString())
        return std::nullopt;
    std::string text = key.toString().toStdString();
    if (text.size() > kSessionKeyLimit)
        return std::nullopt;
    return text;
}

// Whether a post reply says the post was taken: its "success", false when absent. A reply that
// is not JSON counts as taken.
bool postAccepted(const std::string &reply)
{
    QJsonParseError error;
    const QJsonDocument document
        = QJsonDocument::fromJson(QByteArray::fromStdString(reply), &error);
    if (error.error != QJsonParseError::NoError) {
        core::consoleLog(QStringLiteral("json parse failed \r\n"));
        return true;
    }
    return document.object().value("success").toBool(false);
}

// Whether a post reply is JSON whose "success" is false: the service read the post and
// refused it, whatever the status.
bool postExplicitlyRefused(const std::string &reply)
{
    // There is no parse check here: unreadable text gives an empty object, and its missing
    // "success" counts as not refused.
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(reply));
    const QJsonValue success = document.object().value("success");
    return success.isBool() && !success.toBool();
}

void addTextPart(curl_mime *form, const char *name, const std::string &contents)
{
    curl_mimepart *part = curl_mime_addpart(form);
    curl_mime_name(part, name);
    // libcurl copies the bytes, so the string may go away once the call returns.
    curl_mime_data(part, contents.c_str(), contents.size());
}

int logIn(CURL *handle, const std::string &body, VineReplyBuffer &reply, std::string &sessionKey)
{
    HeaderList headers(
        curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded"));
    const std::string url = vineApiUrl(kVineLoginPath);
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    // libcurl keeps this pointer rather than copying the body, so `body` must live until the
    // transfer ends; the caller's string outlives every request.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    collectBodyInto(handle, reply);
    vineSetProgress(handle, vineLoginProgress, nullptr);
    const CURLcode result = curl_easy_perform(handle);
    // The header list is freed on return, so the handle must stop pointing at it.
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, nullptr);
    // A server fault (5xx) says nothing about the user name and password: trying again may
    // work. A refusal (4xx, such as 401 for a wrong password) is a log-in that cannot be used,
    // whatever its body holds.
    const long status = responseCode(handle);
    // A 200 reply without a usable key also ends as an unusable log-in.
    if (result != CURLE_OK || status >= 500) {
        core::consoleLog(QStringLiteral("login error!"));
        return kVineTransferFailed;
    }
    if (status >= 400)
        return kVineLoginUnusable;
    const std::optional<std::string> key = sessionKeyFrom(reply.data);
    if (!key)
        return kVineLoginUnusable;
    sessionKey = *key;
    return kVinePosted;
}

std::string lookUpChannelId(CURL *handle, int channel, VineReplyBuffer &reply)
{
    const std::string url = vineApiUrl(kVineChannelsPath);
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    // Switches the handle from the log-in's POST back to GET.
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 0L);
    collectBodyInto(handle, reply);
    vineSetProgress(handle, vineLoginProgress, nullptr);
    if (curl_easy_perform(handle) != CURLE_OK) {
        core::consoleLog(QStringLiteral("getchl error!"));
        // A failed lookup yields an empty identifier.
        return {};
    }
    return vineChannelIdFromReply(reply.data, channel);
}

// Publishes the post; answers the exchange's result so far (0 when the post was taken).
int publish(CURL *handle, const std::string &sessionKey, const std::string &videoUrl,
    const std::string &posterUrl, const char *caption, int channel, const std::string &channelId,
    VineReplyBuffer &reply)
{
    vineSetProgress(handle, vineLoginProgress, nullptr);
    HeaderList headers(curl_slist_append(nullptr, vineSessionHeader(sessionKey).c_str()));
    Mime form(curl_mime_init(handle));
    addTextPart(form.get(), "videoUrl", videoUrl);
    addTextPart(form.get(), "thumbnailUrl", posterUrl);
    addTextPart(form.get(), "description", *caption ? caption : kEmptyCaptionTag);
    addTextPart(form.get(), "entities", std::string());
    // Row 0 means no channel, so no channelId part is sent.
    if (channel != 0)
        addTextPart(form.get(), "channelId", channelId);
    const std::string url = vineApiUrl(kVinePostsPath);
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    // Clears the upload mode and read function left on the handle by the preceding PUT uploads.
    // MIMEPOST then makes this request a multipart POST.
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(handle, CURLOPT_POST, 0L);
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, nullptr);
    curl_easy_setopt(handle, CURLOPT_MIMEPOST, form.get());
    collectBodyInto(handle, reply);
    const CURLcode result = curl_easy_perform(handle);
    // The form and the header list are freed on return, so the handle drops both pointers first.
    curl_easy_setopt(handle, CURLOPT_MIMEPOST, nullptr);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, nullptr);
    if (result != CURLE_OK) {
        core::consoleLog(QStringLiteral("post error!"));
        return kVineTransferFailed;
    }
    if (responseCode(handle) >= 400) {
        // A 400 with {"success":false} counts as a refusal; a 500 whose body is not JSON counts as
        // a failed transfer.
        if (postExplicitlyRefused(reply.data))
            return kVineRefused;
        core::consoleLog(QStringLiteral("post error!"));
        return kVineTransferFailed;
    }
    // Below 400 the body decides: a missing or non-boolean "success" counts as refused.
    return postAccepted(reply.data) ? kVinePosted : kVineRefused;
}

// An upload the service took without saying where the file went: a post naming no file would
// publish nothing the service can show, so the post ends as a failed transfer.
int missingUploadUrl()
{
    core::consoleLog(QStringLiteral("upload video error!"));
    return kVineTransferFailed;
}

// Ends the session; the outcome does not matter to the post.
void logOut(CURL *handle, const std::string &sessionKey, VineReplyBuffer &reply)
{
    HeaderList headers(curl_slist_append(nullptr, vineSessionHeader(sessionKey).c_str()));
    const std::string url = vineApiUrl(kVineLoginPath);
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 0L);
    // The DELETE method stays set after this request, which matters only because log-out is the
    // handle's last transfer.
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "DELETE");
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    collectBodyInto(handle, reply);
    curl_easy_perform(handle);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, nullptr);
}

} // namespace

int vinePostVideo(const char *user, const char *password, const char *caption,
    const char *videoPath, const char *posterPath, int channelIndex)
{
    initialiseCurlOnce();
    // Clears any cancel left over from an earlier post before the first request.
    vineResetCancel();
    VineProgressSizes sizes;
    // The added 1 keeps the total above 0 even when both file sizes are 0.
    sizes.total = 1 + vineFileSize(videoPath) + vineFileSize(posterPath);
    const std::string loginBody
        = "username=" + vineFormEncode(user) + "&password=" + vineFormEncode(password);

    Handle handle(curl_easy_init());
    if (!handle)
        return kVineTransferFailed;
    vineSetCommonOptions(handle.get());
    VineReplyBuffer reply;

    std::string sessionKey;
    // A failed log-in returns -1 or -10 as it is, with no session to end.
    if (const int result = logIn(handle.get(), loginBody, reply, sessionKey); result != 0)
        return result;

    const int channel = vineChannelIndex(channelIndex);
    // The channel is looked up before the uploads; for row 0 nothing is requested.
    const std::string channelId
        = channel != 0 ? lookUpChannelId(handle.get(), channel, reply) : std::string();

    std::string posterUrl;
    vineSetProgress(handle.get(), vineThumbProgress, &sizes);
    // A failed upload returns at once, without logging out.
    if (vineUploadFile(handle.get(), posterPath, false, sessionKey, posterUrl) != 0)
        return kVineTransferFailed;
    if (posterUrl.empty())
        return missingUploadUrl();
    std::string videoUrl;
    // The poster's size is recorded only after the poster has been sent, and before the video's
    // progress reporting starts.
    sizes.poster = vineFileSize(posterPath);
    vineSetProgress(handle.get(), vineVideoProgress, &sizes);
    if (vineUploadFile(handle.get(), videoPath, true, sessionKey, videoUrl) != 0)
        return kVineTransferFailed;
    if (videoUrl.empty())
        return missingUploadUrl();

    const int result = publish(
        handle.get(), sessionKey, videoUrl, posterUrl, caption, channel, channelId, reply);
    // Only a failed transfer skips log-out; a post that was taken or refused still ends its
    // session.
    if (result == kVineTransferFailed)
        return result;
    logOut(handle.get(), sessionKey, reply);
    return result;
}
