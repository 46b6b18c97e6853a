/*
 * Runs the fixed-width trim bar. setupWithAV sizes the thumbnails to fill the bar between its
 * 10-point margins, builds the range views and gives each of the six its own pan recognizer. It
 * then fills the bar with thumbnails or a waveform. Each pan handler saves the value it moves at
 * Began and recomputes it from the finger's total translation on every Changed. It then lays the
 * views out again and reports to the delegate when the drag ends or is cancelled. Times map to x
 * through barPos, and drag distances map back to seconds through barTimeOfDistance.
 */
#include "screens/trim/TCScrubberSimple.h"

#include "editor/ScrubberGeometry.h"
#include "platform/core/ConsoleLog.h"
#include "platform/ui/Palette.h"
#include "screens/trim/WaveformImage.h"

#include <algorithm>
#include <tuple>

using State = ui::PanGestureRecognizer::State;

namespace {

// A cancelled drag is reported like an ended one, with whatever value it reached.
bool finished(State state)
{
    return state == State::Ended || state == State::Cancelled;
}

} // namespace

TCScrubberSimple::TCScrubberSimple(QWidget *parent)
    : QWidget(parent)
{
}

TCScrubberSimple::~TCScrubberSimple() = default;

double TCScrubberSimple::pos(float t) const
{
    return trimgeometry::barPos(t, width(), duration);
}

void TCScrubberSimple::setupWithAV(std::shared_ptr<media::Asset> asset)
{
    sccolor = ui::palette::pink();
    m_thumbnails.retire();
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete child;
    H = static_cast<int>(height());
    m_times.clear();
    m_soundProblem.clear();
    float length = 0;
    if (asset) {
        const core::MediaTime d = asset->duration();
        length = scrubber::durationSeconds(d.value, d.timescale);
    }
    // The bar maps times onto its width, so it never works with a zero duration.
    duration = std::max(length, 0.1f);
    st = 0;
    // The end keeps the real length, so a clip read as 0 s has et 0 while duration is 0.1.
    et = length;
    // Under a second nothing below runs: no thumbnails, no range views and no recognizers, so the
    // pan handlers never fire.
    if (static_cast<int>(length) == 0)
        return;

    // For example, a 320-wide bar 40 high gives int(300/40) + 1 = 8 thumbnails, each int(300/8) =
    // 37 wide.
    N = trimgeometry::barThumbnailCount(width(), H);
    W = trimgeometry::barThumbnailWidth(width(), N);
    m_times = scrubber::thumbnailPlan(duration, N).times;
    m_range.make(this, sccolor, true);
    // Recognizers are attached only here, after make, so they exist only for clips of a second or
    // more.
    follow(m_range.lv, &TCScrubberSimple::handleLeftPan);
    follow(m_range.lb, &TCScrubberSimple::handleLeftPan);
    follow(m_range.rv, &TCScrubberSimple::handleRightPan);
    follow(m_range.rb, &TCScrubberSimple::handleRightPan);
    follow(m_range.cv, &TCScrubberSimple::handleMidPan);
    follow(m_range.cb, &TCScrubberSimple::handleMidPan2);
    relayer();

    if (showsWaveform(*asset)) {
        // Drawn at twice the size, as the thumbnails are, for a sharp picture.
        const double width = pos(duration) - pos(0);
        m_soundProblem = renderWaveformImage(
            asset,
            [this, width](const QImage &picture) {
                showWaveform(this, picture, QRectF(pos(0), 0, width, H).toRect());
            },
            float(2 * width), float(2 * H));
        return;
    }
    // Positions are times in seconds: the step is one second.
    m_thumbnails.start(
        asset, m_times, 1.0f, 2 * H, this, [this](const Obimg &thumbnail) { place(thumbnail); });
}

void TCScrubberSimple::follow(
    QWidget *view, void (TCScrubberSimple::*handler)(ui::PanGestureRecognizer::State, double))
{
    // The handler is given the translation since the finger went down. That is why each pan
    // handler adds it to the value saved at Began instead of accumulating it.
    auto *pan = new ui::PanGestureRecognizer(view);
    connect(pan, &ui::PanGestureRecognizer::panned, this,
        [this, pan, handler](State state) { (this->*handler)(state, pan->translation().x()); });
}

void TCScrubberSimple::place(const Obimg &thumbnail)
{
    if (thumbnail.im.isNull())
        return;
    auto *view = new ui::ImageView(thumbnail.im, this);
    view->setContentMode(ui::ImageView::ContentMode::AspectFit);
    view->setBorder(1, Qt::black);
    // Unlike the filmstrip, the bar places each thumbnail at the x of its own time.
    view->setGeometry(QRectF(pos(thumbnail.f), 0, W + 1, H).toRect());
    view->show();
    m_range.bringToFront();
}

void TCScrubberSimple::relayer()
{
    if (!m_range.exists())
        return;
    m_range.layout(trimgeometry::rangeFrames([this](float t) { return pos(t); }, st, et, duration,
                       playt, static_cast<int>(height())),
        mode, sccolor);
}

void TCScrubberSimple::setPlayTime(float t)
{
    // Only the play handle moves; the bar itself never scrolls.
    playt = t;
    relayer();
}

void TCScrubberSimple::stop()
{
    core::consoleLog(QStringLiteral("------------------------vs2 stop"));
    m_thumbnails.stop();
}

float TCScrubberSimple::timeOfDrag(double dx) const
{
    core::consoleLog(QString::asprintf("%f\n", dx));
    // For example, on a 320-wide bar with a 30 s clip, a 60-point drag gives 30 × 60 / 300 = 6 s.
    return trimgeometry::barTimeOfDistance(dx, width(), duration);
}

void TCScrubberSimple::handleLeftPan(State state, double dx)
{
    if (state == State::Began) {
        oldt = st;
    } else if (state == State::Changed) {
        // The drag is applied to the saved start, so the total translation counts once. The result
        // stays between 0 and the current end.
        st = trimgeometry::clampedStart(oldt + timeOfDrag(dx), et);
        relayer();
    } else if (finished(state) && delegate) {
        delegate->ontm_ind(st, 1);
    }
}

void TCScrubberSimple::handleRightPan(State state, double dx)
{
    if (state == State::Began) {
        oldt = et;
    } else if (state == State::Changed) {
        // The result stays between the current start and the clip's end.
        et = trimgeometry::clampedEnd(oldt + timeOfDrag(dx), st, duration);
        relayer();
    } else if (finished(state) && delegate) {
        delegate->ontm_ind(et, 3);
    }
}

void TCScrubberSimple::handleMidPan(State state, double dx)
{
    if (state == State::Began) {
        oldt = playt;
    } else if (state == State::Changed) {
        // Clamped to 0 to duration. The play position is not held inside the chosen range.
        playt = std::max(std::min(oldt + timeOfDrag(dx), duration), 0.0f);
        relayer();
    } else if (finished(state) && delegate) {
        delegate->ontm_ind(playt, 2);
    }
}

void TCScrubberSimple::handleMidPan2(State state, double dx)
{
    if (state == State::Began) {
        oldt1 = st;
        oldt2 = et;
    } else if (state == State::Changed) {
        // Both ends shift by the same time, but the end is clamped first and the start then
        // clamped to it, so at an edge the band narrows. For example, 5–25 on a 30 s clip dragged
        // by +10 s becomes 15–30.
        std::tie(st, et) = trimgeometry::draggedBand(oldt1, oldt2, timeOfDrag(dx), duration);
        relayer();
    } else if (finished(state) && delegate) {
        delegate->ontm2_tm2(st, et);
    }
}

#include "moc_TCScrubberSimple.cpp"
