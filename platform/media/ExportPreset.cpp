/*
 * Holds the four presets in a static table and finds one by exact name; allNames() returns the
 * same names.
 */
#include "platform/media/ExportPreset.h"

namespace media {

const QString ExportPreset::HighestQuality = QStringLiteral("HighestQuality");
const QString ExportPreset::MediumQuality = QStringLiteral("MediumQuality");
const QString ExportPreset::LowQuality = QStringLiteral("LowQuality");
const QString ExportPreset::AppleM4A = QStringLiteral("AppleM4A");

std::optional<ExportPreset> ExportPreset::named(const QString &name)
{
    // Fields in struct order: name, video, long and short side, crf, x264 preset, audio bit rate,
    // then whether MPEG-4, QuickTime or M4A is written.
    static const ExportPreset presets[] = {
        {HighestQuality, true, 0, 0, 18, QStringLiteral("medium"), 192000, true, true, false},
        {MediumQuality, true, 960, 540, 23, QStringLiteral("medium"), 128000, true, true, false},
        {LowQuality, true, 480, 270, 28, QStringLiteral("fast"), 64000, true, true, false},
        {AppleM4A, false, 0, 0, 0, QString(), 128000, false, false, true},
    };
    for (const ExportPreset &preset : presets)
        if (preset.name == name)
            return preset;
    // Names compare case-sensitively; any other name gives no preset.
    return std::nullopt;
}

QStringList ExportPreset::allNames()
{
    return {HighestQuality, MediumQuality, LowQuality, AppleM4A};
}

} // namespace media
