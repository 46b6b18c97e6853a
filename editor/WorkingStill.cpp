/*
 * Decodes one upright still of an asset at a time clamped between zero and one tick before the
 * end, so a time at or past the end still yields the last picture. A null asset yields an empty
 * image; a failed decode is logged and returns a null image.
 */
#include "editor/WorkingStill.h"

#include "editor/EditorLog.h"
#include "platform/media/ImageGenerator.h"

namespace {

// The editor's timescale; one step of it before the end still shows the last picture.
constexpr int32_t kTimescale = 600;

} // namespace

QImage workingPictureAt(const std::shared_ptr<const media::Asset> &asset, double seconds)
{
    if (!asset)
        return {};
    media::ImageGenerator generator(asset);
    generator.setAppliesPreferredTrackTransform(true);
    // For a 10 s asset, last is 5999/600, about 9.998 s. A request for 12 s is clamped to it, and
    // one for -1 s is clamped to 0.
    const core::MediaTime last = asset->duration() - core::MediaTime{1, kTimescale};
    const core::MediaTime at = core::maxTime(core::MediaTime::zero(),
        core::minTime(core::MediaTime::fromSeconds(seconds, kTimescale), last));
    QString error;
    const QImage picture = generator.copyCGImageAtTime(at, nullptr, &error);
    if (picture.isNull())
        qCWarning(lcEditor) << "no still picture at" << at.seconds() << "s:" << error;
    return picture;
}
