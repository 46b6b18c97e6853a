#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace media {

// What an export preset produces. The presets are listed in README.md.
struct ExportPreset {
    QString name;
    bool video = true; // false: the sound only
    int maxLongSide = 0; // pictures larger than this box are scaled down; 0: no limit
    int maxShortSide = 0;
    int crf = 23; // libx264 constant rate factor
    QString x264Preset; // libx264 speed preset
    int audioBitRate = 128000;
    bool mpeg4 = true; // which containers the preset writes
    bool quickTime = true;
    bool m4a = false;

    static const QString HighestQuality;
    static const QString MediumQuality;
    static const QString LowQuality;
    static const QString AppleM4A;

    static std::optional<ExportPreset> named(const QString &name);
    static QStringList allNames();
};

} // namespace media
