#pragma once

#include <curl/curl.h>

#include <string>

// Where the Vine service is and how the client talks to it: the two hosts (build settings with
// the REELHUE_VINE_API and REELHUE_VINE_MEDIA overrides), the fixed paths, and the options every
// request shares.

inline constexpr const char *kVineLoginPath = "/users/authenticate";
inline constexpr const char *kVineChannelsPath = "/channels/featured";
inline constexpr const char *kVinePosterPath = "/upload/thumbs/1.3.1.mp4.jpg";
inline constexpr const char *kVineVideoPath = "/upload/videos/1.3.1.mp4";
inline constexpr const char *kVinePostsPath = "/posts";

// A path on the API host or the media host; an empty base (no server) gives an empty URL,
// which libcurl refuses.
std::string vineApiUrl(const char *path);
std::string vineMediaUrl(const char *path);

// The session header line for a session key.
std::string vineSessionHeader(const std::string &sessionKey);

// Percent-encodes a form value: ASCII letters, digits and - . _ ~ stay, every other byte
// becomes %XX.
std::string vineFormEncode(const std::string &text);

// The options every request of an exchange shares: tracing, no signals, the time-outs
// (REELHUE_VINE_TIMEOUT shortens them, in seconds), the user agent, HTTPS only with the
// certificate checked (REELHUE_CA_BUNDLE adds a certificate authority).
void vineSetCommonOptions(CURL *handle);
