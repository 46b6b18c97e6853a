#pragma once

class QWidget;

// What the ad banner component reports to the screen that hosts it: the banner view was made
// and added to the host's view, and, every time, that an ad arrived. Main thread.
class AdsProto {
public:
    virtual ~AdsProto() = default;
    virtual void oncreateads(QWidget *banner) = 0;
    virtual void onshowads(QWidget *banner) = 0;
};
