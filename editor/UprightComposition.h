#pragma once

#include <memory>

namespace media {
class Asset;
class MutableVideoComposition;
} // namespace media

// The video composition that shows an asset's pictures as its display matrix says, the way
// the main screen shows them: a phone clip filmed upright plays upright. Null when the
// pictures need no turn (or the asset has no pictures), so a plain asset plays as it is.
std::shared_ptr<media::MutableVideoComposition> uprightComposition(const media::Asset &asset);
