#pragma once

#include <QImage>

#include <memory>

namespace media {
class Asset;
}

// The working video's own picture showing at `seconds`, upright and before any edit: the
// picture an open tool's still replays the crops and turns on, once. A time at or past the
// end gives the last picture; null when the video has none to give. Decodes on the calling
// thread.
QImage workingPictureAt(const std::shared_ptr<const media::Asset> &asset, double seconds);
