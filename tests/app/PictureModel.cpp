#include "tests/app/PictureModel.h"

#include "tests/app/NumberedClip.h"

#include <algorithm>
#include <cmath>

namespace {

// The frame index of a time, a frame's first moment counting as that frame.
int frameAt(double seconds)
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

PictureModel PictureModel::unedited()
{
    PictureModel model;
    model.videoSize = QSizeF(numberedclip::kSize);
    for (int i = 0; i < numberedclip::kFrames; ++i)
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
    if (!canvas->middleOnly)
        return {canvas->window};
    // The heart's middle: below the notch at its top and above where it narrows to its tip,
    // and down its middle nearer the tip.
    const QRectF &w = canvas->window;
    const auto part = [&w](double left, double top, double right, double bottom) {
        return QRectF(QPointF(w.x() + w.width() * left, w.y() + w.height() * top),
            QPointF(w.x() + w.width() * right, w.y() + w.height() * bottom));
    };
    return {part(0.25, 0.28, 0.75, 0.68), part(0.38, 0.28, 0.62, 0.8)};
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
}

void PictureModel::turnLeft()
{
    // (x, y) goes to (y, width - x): the top-left corner to the bottom left.
    videoPlace *= QTransform(0, -1, 1, 0, 0, videoSize.width());
    videoSize.transpose();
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
}

void PictureModel::keep(double start, double end)
{
    const int first = std::clamp(frameAt(start), 0, int(frames.size()));
    const int last = std::clamp(frameAt(end), first, int(frames.size()));
    frames = std::vector<int>(frames.begin() + first, frames.begin() + last);
}

void PictureModel::cut(double start, double end)
{
    const int first = std::clamp(frameAt(start), 0, int(frames.size()));
    const int last = std::clamp(frameAt(end), first, int(frames.size()));
    frames.erase(frames.begin() + first, frames.begin() + last);
}
