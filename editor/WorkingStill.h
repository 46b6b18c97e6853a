#pragma once

#include <QImage>

#include <memory>

namespace media {
class Asset;
}

// The working video's own picture showing at `seconds`, upright and before any edit: what an
// open tool's still draws the crops and turns into while no rendered frame of the newest item
// is at hand. A time at or past the end gives the last picture; null when the video has none
// to give. Decodes on the calling thread.
QImage workingPictureAt(const std::shared_ptr<const media::Asset> &asset, double seconds);
