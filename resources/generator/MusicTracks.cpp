/*
 * Encodes each catalogued piece as an MPEG-4 file with AAC sound. writeMusicTracks makes a folder
 * for each category under the bundle and gives encoding::writeWhole a callback that runs
 * writeTrack on a byte-array path. writeTrack opens the output and a stereo AAC stream, renders
 * the piece with musicsynth::render, and feeds it in codec-sized frames. It then ends the stream
 * and writes the trailer. The first failure returns false, and no later tracks are written.
 */
#include "resources/generator/Encoding.h"
#include "resources/generator/Generators.h"
#include "resources/generator/MusicSynth.h"

#include <QDir>

#include <algorithm>

// The built-in music: "track.bundle/<category>/<title>.mp4", stereo AAC at 44100 Hz in
// MPEG-4, made by MusicSynth from the catalogue below.

namespace {

using musicsynth::Piece;
using musicsynth::Style;
using musicsynth::triad;

struct Track {
    const char *category;
    const char *title;
    Piece piece;
};

// Chords repeat bar by bar: March's two triads alternate over its 12 bars. variation only matters
// for Drums, where it picks the pattern and seeds the noise.
const Track kTracks[] = {
    {"Chords", "Morning",
        {Style::Chords, 80, 10,
            {triad(60, false), triad(55, false), triad(57, true), triad(53, false)}, 0}},
    {"Chords", "Harbour",
        {Style::Chords, 72, 8,
            {triad(57, true), triad(53, false), triad(60, false), triad(55, false)}, 0}},
    {"Chords", "Lanterns",
        {Style::Chords, 90, 12,
            {triad(53, false), triad(55, false), triad(52, true), triad(57, true)}, 0}},
    {"Arpeggios", "Ripples",
        {Style::Arpeggios, 100, 12,
            {triad(60, false), triad(57, true), triad(53, false), triad(55, false)}, 0}},
    {"Arpeggios", "Staircase",
        {Style::Arpeggios, 110, 14,
            {triad(62, true), triad(55, false), triad(60, false), triad(57, true)}, 0}},
    {"Arpeggios", "Starlight",
        {Style::Arpeggios, 96, 10,
            {triad(64, false), triad(61, true), triad(57, false), triad(59, false)}, 0}},
    {"Beats", "March", {Style::Drums, 120, 12, {triad(48, false), triad(43, false)}, 0}},
    {"Beats", "Shuffle",
        {Style::Drums, 104, 14,
            {triad(45, true), triad(41, false), triad(48, false), triad(43, false)}, 1}},
    {"Beats", "Rain", {Style::Drums, 92, 10, {triad(50, true), triad(45, true)}, 2}},
};

bool writeTrack(const Piece &piece, const QByteArray &path)
{
    using namespace encoding;
    const Output output = openMp4Output(path);
    Stream sound;
    // The output is tested first because opening the stream uses output.get().
    if (!output
        || !openStream(
            output.get(), avcodec_find_encoder(AV_CODEC_ID_AAC), sound, configureStereoAac))
        return false;
    const Frame frame = makeFrame(sound.codec.get());
    if (!frame || !startWriting(output.get(), path))
        return false;
    std::vector<float> left, right;
    musicsynth::render(piece, left, right);
    // finish gives both channels the same length, so left's size counts the samples of each.
    const long total = static_cast<long>(left.size());
    const long frameSize = sound.codec->frame_size;
    // Each pass sends frame_size samples per channel. The last pass holds only the remainder.
    for (long first = 0; first < total; first += frameSize) {
        const long end = std::min(total, first + frameSize);
        if (!encodeStereo(output.get(), sound, frame.get(), first,
                std::vector<float>(left.begin() + first, left.begin() + end),
                std::vector<float>(right.begin() + first, right.begin() + end)))
            return false;
    }
    // A null frame follows the last samples, and then av_write_trailer finishes the MPEG-4 file.
    return encode(output.get(), sound, nullptr) && check(av_write_trailer(output.get()), "trailer");
}

} // namespace

bool writeMusicTracks(const QString &folder)
{
    const QDir bundle(QDir(folder).filePath(QStringLiteral("track.bundle")));
    for (const Track &track : kTracks) {
        const QString category = QString::fromLatin1(track.category);
        // mkpath also succeeds when the category folder already exists, so later tracks of the
        // same category reuse it.
        if (!bundle.mkpath(category))
            return false;
        const QString path
            = QDir(bundle.filePath(category)).filePath(QString::fromLatin1(track.title) + ".mp4");
        if (!encoding::writeWhole(
                path, [&track](const QByteArray &part) { return writeTrack(track.piece, part); }))
            return false;
    }
    return true;
}
