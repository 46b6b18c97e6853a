#pragma once

class QUrl;

// What the camera screen reports to the screen that opened it: the user closed it without a
// clip, or a recorded clip is ready at a URL. Main thread.
class QDProtocol {
public:
    virtual ~QDProtocol() = default;
    virtual void onqdcancel() = 0;
    virtual void onqddone(const QUrl &url) = 0;
};
