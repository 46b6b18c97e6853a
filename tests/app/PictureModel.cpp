#include "tests/app/PictureModel.h"

#include "tests/app/NumberedClip.h"

#include <algorithm>
#include <cmath>

namespace {

// The number of frames a stretch of time holds.
int framesIn(double seconds)
{
    return int(std::lround(seconds * numberedclip::kFramesPerSecond));
}

// Where the video goes on a canvas: covering the window, keeping its aspect, centred.
QTransform coverWindow(QSizeF video, QRectF window)
{
    const double scale = std::max(window.width() / video.width(), window.height() / video.height());
    QTransform lay;
    lay.translate(window.center().x() - video.width() * scale / 2,
        window.center().y() - video.height() * scale / 2);
    lay.scale(scale, scale);
    return lay;
}

} // namespace

PictureModel PictureModel::unedited(numberedclip::Input input)
{
    PictureModel model;
    model.videoSize = numberedclip::shownSize(input);
    model.videoPlace = numberedclip::shownPlace(input);
    for (int i = 0; i < numberedclip::frames(input); ++i)
        model.frames.push_back(i);
    return model;
}

QSizeF PictureModel::size() const
{
    return canvas ? canvas->size : videoSize;
}

QTransform PictureModel::place() const
{
    return canvas ? videoPlace * coverWindow(videoSize, canvas->window) : videoPlace;
}

std::vector<QRectF> PictureModel::windows() const
{
    if (!canvas)
        return {QRectF(QPointF(), videoSize)};
    if (canvas->shape.isEmpty())
        return {canvas->window};
    // The heart's middle: below the notch at its top and above where it narrows to its tip,
    // and down its middle nearer the tip; then bands that follow its outline, a hundredth of
    // the box inside it and overlapping each other, so that a point well inside the heart lies
    // well inside one of them: three in each lobe beside the notch, and across it from below
    // the notch down to the tip. Where the window reaches so far.
    const QRectF &box = canvas->shape;
    const auto part = [&](double left, double top, double right, double bottom) {
        return QRectF(QPointF(box.x() + box.width() * left, box.y() + box.height() * top),
            QPointF(box.x() + box.width() * right, box.y() + box.height() * bottom))
            .intersected(canvas->window);
    };
    return {part(0.25, 0.28, 0.75, 0.68), part(0.38, 0.28, 0.62, 0.8), part(0.21, 0.15, 0.40, 0.26),
        part(0.15, 0.20, 0.45, 0.32), part(0.28, 0.17, 0.44, 0.30), part(0.60, 0.15, 0.79, 0.26),
        part(0.55, 0.20, 0.85, 0.32), part(0.56, 0.17, 0.72, 0.30), part(0.11, 0.30, 0.89, 0.42),
        part(0.12, 0.36, 0.87, 0.48), part(0.15, 0.42, 0.85, 0.54), part(0.18, 0.48, 0.82, 0.60),
        part(0.23, 0.54, 0.77, 0.66), part(0.28, 0.60, 0.72, 0.72), part(0.34, 0.66, 0.66, 0.78),
        part(0.42, 0.72, 0.58, 0.83)};
}

std::optional<QPointF> PictureModel::shownAt(QPointF clipPoint, double margin) const
{
    const QPointF at = place().map(clipPoint);
    const std::vector<QRectF> shown = windows();
    if (std::none_of(shown.begin(), shown.end(), [&](const QRectF &part) {
            return part.adjusted(margin, margin, -margin, -margin).contains(at);
        }))
        return std::nullopt;
    // The logo keeps to the top right; a generous corner stays unread.
    const QSizeF whole = size();
    if (logo && at.x() > whole.width() * 0.7 && at.y() < whole.height() * 0.35)
        return std::nullopt;
    return at;
}

PictureModel PictureModel::videoOnly() const
{
    PictureModel video = *this;
    video.canvas.reset();
    video.logo = false;
    return video;
}

void PictureModel::crop(QRectF region)
{
    videoPlace *= QTransform::fromTranslate(-region.x(), -region.y());
    videoSize = QSizeF(int(region.width()) / 2 * 2, int(region.height()) / 2 * 2);
    refitCanvas();
}

void PictureModel::turnLeft()
{
    // (x, y) goes to (y, width - x): the top-left corner to the bottom left.
    videoPlace *= QTransform(0, -1, 1, 0, 0, videoSize.width());
    videoSize.transpose();
    refitCanvas();
}

void PictureModel::mirrorAndStraighten(double radians, QSizeF kept)
{
    QTransform move;
    move.translate(kept.width() / 2, kept.height() / 2);
    move.rotateRadians(radians);
    move.scale(-1, 1);
    move.translate(-videoSize.width() / 2, -videoSize.height() / 2);
    videoPlace *= move;
    videoSize = QSizeF(int(kept.width()) / 2 * 2, int(kept.height()) / 2 * 2);
    refitCanvas();
}

void PictureModel::refitCanvas()
{
    if (!canvas || canvas->fitScale <= 0)
        return;
    const QSizeF box = canvas->size * canvas->fitScale;
    canvas->window.setSize(videoSize.scaled(
        box, canvas->fitCovers ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio));
    canvas->window.moveCenter(QRectF(QPointF(), canvas->size).center());
}

void PictureModel::keep(double start, double end)
{
    // From the frame shown at the start, as many frames as the kept time holds.
    const int first = std::clamp(
        int(std::floor(start * numberedclip::kFramesPerSecond + 1e-3)), 0, int(frames.size()));
    const int last = std::clamp(first + framesIn(end - start), first, int(frames.size()));
    frames = std::vector<int>(frames.begin() + first, frames.begin() + last);
}

void PictureModel::cut(double start, double end)
{
    // The frames that begin inside the cut part.
    const auto firstFrom = [](double seconds) {
        return int(std::ceil(seconds * numberedclip::kFramesPerSecond - 1e-3));
    };
    const int first = std::clamp(firstFrom(start), 0, int(frames.size()));
    const int last = std::clamp(firstFrom(end), first, int(frames.size()));
    frames.erase(frames.begin() + first, frames.begin() + last);
}
