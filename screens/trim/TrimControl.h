#pragma once

#include "platform/media/Asset.h"
#include "platform/ui/ImageView.h"
#include "screens/trim/TrimRangeViews.h"
#include "screens/trim/TrimThumbnails.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <vector>

// What the trim screen's filmstrip and trim bar share: the range they show over a clip, the
// views that show it, the thumbnail job and the waveform picture of a clip without pictures.
// Setting the range keeps the start between 0 and the end and the end between the start and
// the clip's end, and lays the control out again. Main thread only.
class TrimControl {
public:
    virtual ~TrimControl() = default;

    int mode = 0; // 0 keep the range, 1 cut it out
    float duration = 0; // the clip's length in seconds
    float st = 0;
    float et = 0;

    void setStartTime(float t);
    void setEndTime(float t);
    // Both at once: the end kept within the clip, the start between 0 and the end.
    void setTimes_endtm(float start, float end);
    void setMode(int m);
    float getStartTime() const { return st; }
    float getEndTime() const { return et; }
    // Lays the range views out for the values above.
    virtual void relayer() = 0;

    int bstop() const { return m_thumbnails.bstop(); }
    // The times the thumbnails are made at.
    const std::vector<float> &thumbnailTimes() const { return m_times; }
    int jobsRunning() const { return m_thumbnails.running(); }
    const TrimRangeViews &rangeViews() const { return m_range; }
    // The waveform picture of a clip without pictures; null otherwise.
    ui::ImageView *waveformView() const { return m_waveform; }
    // Why the sound of a clip without pictures cannot be read; empty when it can be.
    const QString &soundProblem() const { return m_soundProblem; }

protected:
    // A clip with sound and no pictures shows a waveform instead of thumbnails.
    static bool showsWaveform(const media::Asset &asset);
    // Shows the waveform `picture` at `frame` of `parent`, beneath the range views.
    void showWaveform(QWidget *parent, const QImage &picture, const QRect &frame);

    TrimRangeViews m_range;
    QPointer<ui::ImageView> m_waveform;
    QString m_soundProblem;
    std::vector<float> m_times;
    TrimThumbnails m_thumbnails;
};
