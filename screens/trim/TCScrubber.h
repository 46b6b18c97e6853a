#pragma once

#include "editor/Obimg.h"
#include "platform/media/Asset.h"
#include "platform/ui/ScrollView.h"
#include "screens/trim/TrimControl.h"

#include <QColor>
#include <memory>

// The trim screen's filmstrip: square thumbnails of the clip (or its waveform when it has
// sound and no pictures) scrolling under the screen's centre, which marks the play position,
// with half a screen of room before the start and after the end. It shows the chosen range
// with bands and two handles but takes no touches on them: the owner moves it. Thumbnails are
// made by a background job and placed on the main queue. Main thread only.
class TCScrubber : public ui::ScrollView, public TrimControl {
    Q_OBJECT
public:
    explicit TCScrubber(QWidget *parent = nullptr);
    ~TCScrubber() override;

    int N = 0; // thumbnails, at most 200
    int H = 0; // side of a thumbnail: the view's height
    float nW = 0; // where time 0 lies in the content: half the screen width
    QColor sccolor;

    // Rebuilds the strip for a clip whose duration is loaded; a clip shorter than a second
    // leaves it empty.
    void setupWithAV(std::shared_ptr<media::Asset> asset);
    // Scrolls, animated, so that `t` lies under the centre.
    void setPlayTime(float t);
    // The time under the centre.
    float curTime() const;
    // Asks the thumbnail job to stop before its next picture.
    void stop();
    void relayer() override;

    // The x of time t in the content.
    double pos(float t) const;

private:
    void place(const Obimg &thumbnail);
};
