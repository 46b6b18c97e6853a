#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <string>

// The pieces of one Vine exchange that libcurl calls back into, shared by the exchange and
// the uploads. Posting thread only, except the cancel flag.

// Collects a reply's body or headers. A reply larger than the limit fails the transfer, so a
// server cannot make the client hold an unbounded amount of memory.
struct VineReplyBuffer {
    static constexpr std::size_t kLimit = 1024 * 1024;
    std::string data;
};

// Sizes the upload progress is measured against, taken at the start of a post.
struct VineProgressSizes {
    std::int64_t total = 1;
    std::int64_t poster = 0;
};

// libcurl's callbacks.
std::size_t vineCollectBody(char *data, std::size_t size, std::size_t count, void *userData);
std::size_t vineDiscardBody(char *data, std::size_t size, std::size_t count, void *userData);
std::size_t vineReadFile(char *buffer, std::size_t size, std::size_t count, void *file);
int vineDebugTrace(CURL *handle, curl_infotype kind, char *data, std::size_t size, void *userData);
int vineLoginProgress(void *sizes, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
int vineThumbProgress(void *sizes, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded);
int vineVideoProgress(void *sizes, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded);

// Clears the cancel flag at the start of a post.
void vineResetCancel();

// The size of a file in bytes, 0 when it cannot be examined.
std::int64_t vineFileSize(const char *path);

// The value of the first "X-Upload-Key:" header in `headers` (blanks after the colon
// skipped, cut at the line end); empty when there is none or it is 300 characters or longer.
std::string vineUploadKey(const std::string &headers);

// Sets the progress callback and its sizes on the handle.
using VineProgressFunction = int (*)(void *, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
void vineSetProgress(CURL *handle, VineProgressFunction function, VineProgressSizes *sizes);
