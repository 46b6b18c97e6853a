/*
 * Keeps the range that both trim controls share. Every setter clamps through the trimgeometry
 * helpers, stores the result and then calls relayer, so the views redraw after each change. The
 * waveform helper adds the picture view and raises the range views above it.
 */
#include "screens/trim/TrimControl.h"

#include "screens/trim/TrimGeometry.h"

#include <tuple>

void TrimControl::setStartTime(float t)
{
    st = trimgeometry::clampedStart(t, et);
    relayer();
}

void TrimControl::setEndTime(float t)
{
    et = trimgeometry::clampedEnd(t, st, duration);
    relayer();
}

void TrimControl::setTimes_endtm(float start, float end)
{
    // The end is clamped first. For example, on a 30 s clip, start 12 and end 40 give 12 to 30,
    // and start 35 gives 30 to 30.
    std::tie(st, et) = trimgeometry::clampedRange(start, end, duration);
    relayer();
}

void TrimControl::setMode(int m)
{
    mode = m;
    relayer();
}

bool TrimControl::showsWaveform(const media::Asset &asset)
{
    return !asset.tracksWithMediaType(media::MediaType::Audio).empty()
        && asset.tracksWithMediaType(media::MediaType::Video).empty();
}

void TrimControl::showWaveform(QWidget *parent, const QImage &picture, const QRect &frame)
{
    m_waveform = new ui::ImageView(picture, parent);
    m_waveform->setContentMode(ui::ImageView::ContentMode::AspectFit);
    m_waveform->setBorder(1, Qt::black);
    m_waveform->setGeometry(frame);
    m_waveform->show();
    m_range.bringToFront();
}
