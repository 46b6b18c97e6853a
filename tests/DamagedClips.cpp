#include "tests/DamagedClips.h"

#include "tests/ClipFixtures.h"
#include "tests/Mp4Bytes.h"

namespace testsupport {

namespace {

const QStringList kBars{"smptebars=size=160x120:rate=30"};
const QStringList kVideo{"-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "ultrafast"};

// Bars, 4 s, without an edit list, so the sample table alone decides the times.
QString plainBars()
{
    return ffmpegClip(
        "damage-bars.mp4", kBars, kVideo + QStringList{"-t", "4", "-use_editlist", "0"});
}

} // namespace

QString chunkPastEnd(DamagedTrack track)
{
    const QString source = ffmpegClip("damage-bars-tone.mp4",
        kBars + QStringList{"sine=frequency=440:sample_rate=44100"},
        kVideo + QStringList{"-c:a", "aac", "-ac", "2", "-ar", "44100", "-t", "4"});
    const bool video = track == DamagedTrack::Video;
    return patchedClip(video ? "chunk-past-end-video.mp4" : "chunk-past-end-audio.mp4", source,
        [video](Mp4Bytes &mp4) {
            // ffmpeg writes the video track first.
            const qint64 stco = mp4.contents(
                QStringLiteral("moov/trak#%1/mdia/minf/stbl/stco").arg(video ? 0 : 1));
            if (stco < 0)
                return false;
            const uint32_t chunks = mp4.u32(stco + 4);
            mp4.setU32(stco + 8 + 4 * (chunks / 2), static_cast<uint32_t>(mp4.size()));
            return chunks > 2;
        });
}

QString songChunkPastEnd()
{
    // ffmpeg starts a new chunk after 1 MiB of one track's samples: about 5.9 s here.
    const QString source = ffmpegClip("damage-song.mov", {"sine=frequency=440:sample_rate=44100"},
        {"-c:a", "pcm_s16le", "-ac", "2", "-ar", "44100", "-t", "13"});
    return patchedClip("song-chunk-past-end.mov", source, [](Mp4Bytes &mp4) {
        const qint64 stco = mp4.contents("moov/trak/mdia/minf/stbl/stco");
        if (stco < 0)
            return false;
        // A middle chunk: with the last one whole the file does not look cut short.
        const uint32_t chunks = mp4.u32(stco + 4);
        mp4.setU32(stco + 8 + 4, static_cast<uint32_t>(mp4.size()));
        return chunks >= 3;
    });
}

QString brokenDecoderSetup()
{
    return patchedClip("broken-avcc.mp4", plainBars(), [](Mp4Bytes &mp4) {
        const qint64 stsd = mp4.contents("moov/trak/mdia/minf/stbl/stsd");
        if (stsd < 0)
            return false;
        const qint64 avcC = mp4.data().indexOf("avcC", stsd);
        if (avcC < 0)
            return false;
        // Everything after the profile and the length size: the parameter sets.
        const qint64 from = avcC + 4 + 6;
        const qint64 end = avcC - 4 + mp4.u32(avcC - 4);
        for (qint64 at = from; at + 4 <= end; at += 4)
            mp4.setU32(at, 0xffffffffu);
        return end > from;
    });
}

QString retimedClip(const QString &name, quint32 ticks, quint32 length)
{
    return patchedClip(name, plainBars(), [ticks, length](Mp4Bytes &mp4) {
        const qint64 stts = mp4.contents("moov/trak/mdia/minf/stbl/stts");
        const qint64 mdhd = mp4.contents("moov/trak/mdia/mdhd");
        // One entry for every frame; a version 0 header with its 32-bit length.
        if (stts < 0 || mdhd < 0 || mp4.u32(stts + 4) != 1 || mp4.u32(mdhd) != 0)
            return false;
        mp4.setU32(stts + 12, ticks);
        mp4.setU32(mdhd + 16, length);
        return true;
    });
}

QString clipWithMatrix(
    const QString &name, double a, double b, double c, double d, double tx, double ty)
{
    const QString source = ffmpegClip("matrix-bars.mp4", kBars, kVideo + QStringList{"-t", "1"});
    return patchedClip(name, source, [=](Mp4Bytes &mp4) {
        const qint64 tkhd = mp4.contents("moov/trak/tkhd");
        if (tkhd < 0 || mp4.u32(tkhd) >> 24 != 0)
            return false;
        // A version 0 header keeps its matrix {a, b, u, c, d, v, tx, ty, w} 40 bytes in.
        const qint64 matrix = tkhd + 40;
        const double values[] = {a, b, 0, c, d, 0, tx, ty, 1};
        for (int i = 0; i < 9; ++i)
            mp4.setFixed(matrix + 4 * i, values[i], i % 3 == 2 ? 30 : 16);
        return true;
    });
}

} // namespace testsupport
