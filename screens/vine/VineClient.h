#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <string>

// A small blocking client that posts one finished video to the Vine service: log-in, optional
// channel lookup, poster and video uploads, the post, log-out. Plain functions over libcurl's
// easy interface; one post at a time per process. vinePostVideo blocks, so it belongs on a
// background queue; vineCancel may be called from any thread.

// Result codes of vinePostVideo.
constexpr int kVinePosted = 0;
constexpr int kVineTransferFailed = -1;
constexpr int kVineRefused = -2;
constexpr int kVineLoginUnusable = -10;

// Posts the video with its poster. The texts are UTF-8; a channel index above 14 counts as 0
// (no channel). Returns one of the result codes above. A post still under way when the process
// ends (core::processIsEnding()) stops within about a second as a failed transfer.
int vinePostVideo(const char *user, const char *password, const char *caption,
    const char *videoPath, const char *posterPath, int channel);

int vineChannelCount();
// The picker's name of a channel (index 0 to 14); empty for any other index.
const char *vineChannelName(int index);

using VineProgressCallback = void (*)(float fraction);
// Sets the listener for upload progress (0.1 to 0.9, on the posting thread); returns it.
VineProgressCallback vineSetProgressCallback(VineProgressCallback callback);

// Asks the running post to stop at its next progress report; returns 0.
int vineCancel();
int vineIsCancelled();

// One PUT of a file to the media host (the video's or the poster's path) with the session header.
// Returns the transfer result (0 on success; 81 when the file cannot be opened, nothing sent). On
// success `fileUrl` is the uploaded file's URL from the reply's "X-Upload-Key:" header, or empty
// when there is none or it is too long.
int vineUploadFile(CURL *handle, const char *path, bool isVideo, const std::string &sessionKey,
    std::string &fileUrl);
