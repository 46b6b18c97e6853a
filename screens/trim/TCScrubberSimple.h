#pragma once

#include "editor/Obimg.h"
#include "platform/media/Asset.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "screens/trim/ScSimpleDelegate.h"
#include "screens/trim/TrimControl.h"

#include <QColor>
#include <QWidget>
#include <memory>

// The trim screen's trim bar: thumbnails spread over the whole clip (or its waveform when it
// has sound and no pictures) in a bar of fixed width, with start, end and play-position
// handles and the band over the range, all of which follow the finger. Every drag that ends
// is reported to the delegate. Thumbnails are made by a background job and placed on the main
// queue. Main thread only.
class TCScrubberSimple : public QWidget, public TrimControl {
    Q_OBJECT
public:
    explicit TCScrubberSimple(QWidget *parent = nullptr);
    ~TCScrubberSimple() override;

    float playt = 0; // the play position
    ScSimpleDelegate *delegate = nullptr;
    int N = 0; // thumbnails
    int H = 0; // the bar's height
    int W = 0; // width of one thumbnail
    QColor sccolor;

    // Rebuilds the bar for a clip whose duration is loaded; a clip shorter than a second gets
    // no thumbnails and no handles.
    void setupWithAV(std::shared_ptr<media::Asset> asset);
    void setPlayTime(float t);
    // The bar does not scroll: always 0.
    float curTime() const { return 0; }
    // Asks the thumbnail job to stop before its next picture.
    void stop();
    void relayer() override;

    // The drags: of the start handle or the band before it, of the end handle or the band
    // after it, of the play-position handle, and of the band over the range. `dx` is the
    // finger's movement in points since it went down.
    void handleLeftPan(ui::PanGestureRecognizer::State state, double dx);
    void handleRightPan(ui::PanGestureRecognizer::State state, double dx);
    void handleMidPan(ui::PanGestureRecognizer::State state, double dx);
    void handleMidPan2(ui::PanGestureRecognizer::State state, double dx);

    // The x of time t in the bar.
    double pos(float t) const;

private:
    void place(const Obimg &thumbnail);
    // Follows drags of `view` with `handler`.
    void follow(
        QWidget *view, void (TCScrubberSimple::*handler)(ui::PanGestureRecognizer::State, double));
    // The time a drag of `dx` points stands for, logged as the drag goes.
    float timeOfDrag(double dx) const;

    float oldt = 0; // a handle's time when its drag began
    float oldt1 = 0; // the start and end when a band drag began
    float oldt2 = 0;
};
