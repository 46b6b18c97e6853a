/*
 * Lays out the scrolling filmstrip. setupWithAV resets the content, reads the clip's length and
 * plans the thumbnail times. It then either renders a waveform picture or starts the thumbnail
 * job, whose pictures arrive through place. Time 0 lies nW in from the content's left edge.
 * relayer draws the range views from st, et and mode, with the play handle pinned at time 0. The
 * play position is the scroll offset: setPlayTime sets it and curTime reads it.
 */
#include "screens/trim/TCScrubber.h"

#include "editor/ScrubberGeometry.h"
#include "platform/core/ConsoleLog.h"
#include "platform/ui/Device.h"
#include "platform/ui/Palette.h"
#include "screens/trim/WaveformImage.h"

namespace {

double screenWidth()
{
    return ui::Device::current().bounds.width;
}

} // namespace

TCScrubber::TCScrubber(QWidget *parent)
    : ui::ScrollView(parent)
{
}

TCScrubber::~TCScrubber() = default;

double TCScrubber::pos(float t) const
{
    return trimgeometry::filmstripPos(t, N, H, duration, nW);
}

void TCScrubber::setupWithAV(std::shared_ptr<media::Asset> asset)
{
    sccolor = ui::palette::pink();
    // The earlier thumbnail job is retired, and every direct child of the content is deleted,
    // before anything is built for the new clip.
    m_thumbnails.retire();
    for (QWidget *child : contentView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete child;
    setContentOffset(QPointF(0, 0));
    // Thumbnails are squares as tall as the view, so H is taken from the view's current height.
    H = static_cast<int>(height());
    m_times.clear();
    m_soundProblem.clear();
    duration = 0;
    if (asset) {
        const core::MediaTime d = asset->duration();
        duration = scrubber::durationSeconds(d.value, d.timescale);
    }
    st = 0;
    et = duration;
    // The length is truncated, so a 0.9 s clip stops here with an empty strip and no range views,
    // while a 1.5 s clip goes on.
    if (static_cast<int>(duration) == 0)
        return;

    const scrubber::ThumbnailPlan plan = scrubber::thumbnailPlan(duration);
    N = plan.count;
    m_times = plan.times;
    // The content is N squares plus half a screen of room on each side. For example, 10 thumbnails
    // of 60 on a 320-wide screen give 600 + 320 = 920.
    nW = static_cast<float>(screenWidth() / 2);
    m_range.make(contentView(), sccolor, false);
    relayer();
    setContentSize(QSizeF(H * N + screenWidth(), 0));

    // asset cannot be null here: a null asset left duration at 0 and returned above.
    if (showsWaveform(*asset)) {
        const int width = N * H;
        m_soundProblem = renderWaveformImage(
            asset,
            [this, width](const QImage &picture) {
                showWaveform(contentView(), picture, QRect(int(pos(0)), 0, width, H));
            },
            float(width), float(H));
        return;
    }
    m_thumbnails.start(asset, m_times, plan.step, 2 * H, this,
        [this](const Obimg &thumbnail) { place(thumbnail); });
}

void TCScrubber::place(const Obimg &thumbnail)
{
    if (thumbnail.im.isNull())
        return;
    auto *view = new ui::ImageView(thumbnail.im, contentView());
    view->setContentMode(ui::ImageView::ContentMode::AspectFit);
    view->setBorder(1, Qt::black);
    // A thumbnail is placed by its slot index, one square per slot to the right of nW. The extra
    // point of width overlaps the neighbour's border.
    view->setGeometry(int(nW) + scrubber::thumbnailSlot(thumbnail.f) * H, 0, H + 1, H);
    view->show();
    // Raising the range views keeps each new thumbnail beneath the bands and handles.
    m_range.bringToFront();
}

void TCScrubber::relayer()
{
    if (!m_range.exists())
        return;
    m_range.layout(trimgeometry::rangeFrames([this](float t) { return pos(t); }, st, et, duration,
                       0, static_cast<int>(height())),
        mode, sccolor);
}

void TCScrubber::setPlayTime(float t)
{
    setContentOffset(QPointF(scrubber::offsetForTime(t, N, H, duration), 0), true);
}

float TCScrubber::curTime() const
{
    return scrubber::timeAtOffset(contentOffset().x(), N, H, duration);
}

void TCScrubber::stop()
{
    core::consoleLog(QStringLiteral("------------------------vs1 stop"));
    m_thumbnails.stop();
}

#include "moc_TCScrubber.cpp"
