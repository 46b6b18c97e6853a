#include "screens/vine/VineService.h"

#include "screens/vine/VineTransfer.h"

#include "platform/net/CaBundle.h"

#include <QByteArray>
#include <QtGlobal>

namespace {

constexpr long kConnectTimeoutSeconds = 15;
constexpr long kRequestTimeoutSeconds = 60;
constexpr const char *kUserAgent = "iphone/1.3.1 (iPad; iOS 6.1.3; Scale/1.00)";

// A base address: the environment's when set, else the build's.
std::string baseUrl(const char *variable, const char *buildDefault)
{
    const QByteArray value = qgetenv(variable);
    std::string base = qEnvironmentVariableIsSet(variable) ? value.toStdString() : buildDefault;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

std::string urlOn(const std::string &base, const char *path)
{
    return base.empty() ? std::string() : base + path;
}

// The shortened time-out when REELHUE_VINE_TIMEOUT holds a positive number of seconds.
long timeoutOverride()
{
    bool ok = false;
    const long seconds = qEnvironmentVariableIntValue("REELHUE_VINE_TIMEOUT", &ok);
    return ok && seconds > 0 ? seconds : 0;
}

} // namespace

std::string vineApiUrl(const char *path)
{
    return urlOn(baseUrl("REELHUE_VINE_API", REELHUE_VINE_API_DEFAULT), path);
}

std::string vineMediaUrl(const char *path)
{
    return urlOn(baseUrl("REELHUE_VINE_MEDIA", REELHUE_VINE_MEDIA_DEFAULT), path);
}

std::string vineSessionHeader(const std::string &sessionKey)
{
    return "vine-session-id: " + sessionKey;
}

std::string vineFormEncode(const std::string &text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char byte : text) {
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')
            || (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_'
            || byte == '~';
        if (plain) {
            encoded += char(byte);
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        }
    }
    return encoded;
}

void vineSetCommonOptions(CURL *handle)
{
    curl_easy_setopt(handle, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(handle, CURLOPT_DEBUGFUNCTION, vineDebugTrace);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    const long shortened = timeoutOverride();
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT,
        shortened ? qMin(shortened, kConnectTimeoutSeconds) : kConnectTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, shortened ? shortened : kRequestTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, kUserAgent);
    // The password and the session key travel in these requests: never in clear, never to a
    // peer whose certificate does not check out (libcurl verifies by default; nothing here
    // turns that off).
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    net::trustExtraCertificateAuthorities(handle);
}
