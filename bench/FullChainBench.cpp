#include "FullChainBench.h"

#include "BenchTools.h"
#include "EveryStageItem.h"
#include "EveryStageRecord.h"
#include "engine/OwnFilterChain.h"
#include "engine/SharedGlContext.h"
#include "engine/VideoItem.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

// ffmpeg's own filters of the same kinds with like settings: brightness, saturation and
// contrast, hue, curves, colour temperature, channel gains, vignette.
const QString kFfmpegFilters = "eq=brightness=0.05:saturation=1.2:contrast=1.6,hue=h=18,"
                               "curves=all='0/0.05 0.5/0.55 1/0.95',"
                               "colortemperature=temperature=5600,"
                               "colorchannelmixer=rr=1.8:gg=0.9:bb=1.4,vignette=angle=PI/5";

// An export session of `clip` through the every-stage render item with a chain of its own, as
// the main screen exports.
std::shared_ptr<media::ExportSession> fullChainSession(const QString &clip)
{
    auto item = everyStageItem(media::Asset::fromFile(clip));
    const ColorParam record = everyStageRecord();
    useOwnFilterChain(item, ColorVideoParam::createArrayWithParam(&record));
    auto session = media::ExportSession::create(item->ass, media::ExportPreset::HighestQuality);
    session->setVideoComposition(item->videoComposition);
    return session;
}

// Peak resident memory of a child run exporting a clip of `seconds` and `size`, in kB; -1 on
// failure.
long childPeakMemory(const QString &self, int seconds, QSize size = {1280, 720})
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(self,
        {"--full-memory", QString::number(seconds),
            QStringLiteral("%1x%2").arg(size.width()).arg(size.height())});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return -1;
    // The child's console lines may come out after its figure, which they do not share a
    // buffer with.
    const QStringList lines
        = QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line)
        if (line->startsWith("peak_rss_kb="))
            return line->mid(12).toLong();
    std::fprintf(stderr, "the %d s export of %d x %d gave no peak memory\n", seconds, size.width(),
        size.height());
    return -1;
}

} // namespace

int runFullChainMemoryChild(int seconds, QSize size)
{
    createSharedGlContext();
    QTemporaryDir dir;
    const QString clip = QDir(dir.path()).filePath("clip.mp4");
    if (!makeClip(clip, seconds, size))
        return 1;
    if (exportSeconds(fullChainSession(clip), QDir(dir.path()).filePath("full.mp4")) < 0)
        return 1;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_rss_kb=%ld\n", usage.ru_maxrss);
    return 0;
}

int runFullChainBench(const QString &self)
{
    createSharedGlContext();
    QTemporaryDir dir;
    const QString clip = QDir(dir.path()).filePath("clip.mp4");
    if (!makeClip(clip, 10)) {
        std::fprintf(stderr, "cannot make the clip with ffmpeg\n");
        return 1;
    }
    // Each side runs twice, in turn, and keeps its best time, so other work on the machine
    // weighs on all alike.
    // The CPU time of all rounds says what each side costs apart from the machine's load,
    // which on a shared machine weighs on the wall times.
    double plain = 1e9, filtered = 1e9, full = 1e9;
    double plainCpu = 0, filteredCpu = 0, fullCpu = 0;
    for (int round = 0; round < 2; ++round) {
        const double p = withCpu(RUSAGE_CHILDREN, plainCpu,
            [&] { return ffmpegSeconds(clip, QDir(dir.path()).filePath("plain.mp4")); });
        const double f = withCpu(RUSAGE_CHILDREN, filteredCpu, [&] {
            return ffmpegSeconds(clip, QDir(dir.path()).filePath("filtered.mp4"), kFfmpegFilters);
        });
        const double o = withCpu(RUSAGE_SELF, fullCpu, [&] {
            return exportSeconds(fullChainSession(clip), QDir(dir.path()).filePath("full.mp4"));
        });
        if (p < 0 || f < 0 || o < 0)
            return 1;
        plain = std::min(plain, p);
        filtered = std::min(filtered, f);
        full = std::min(full, o);
    }
    const long short10 = childPeakMemory(self, 10);
    const long long60 = childPeakMemory(self, 60);
    // Memory must not grow with the picture beyond the frames in flight: a 4K source stays
    // well under 1.5 GB.
    const long uhd = childPeakMemory(self, 4, {3840, 2160});
    if (short10 <= 0 || long60 <= 0 || uhd <= 0)
        return 1;
    std::printf("ffmpeg_plain_seconds=%.3f\nffmpeg_filters_seconds=%.3f\nfull_chain_seconds=%.3f\n",
        plain, filtered, full);
    std::printf("cpu_full_vs_plain=%.3f cpu_full_vs_ffmpeg_filters=%.3f\n", fullCpu / plainCpu,
        fullCpu / filteredCpu);
    std::printf(
        "peak_rss_10s_kb=%ld\npeak_rss_60s_kb=%ld\npeak_rss_4k_kb=%ld\n", short10, long60, uhd);
    std::printf("full_vs_plain=%.3f full_vs_ffmpeg_filters=%.3f mem_60s_vs_10s=%.3f "
                "peak_4k_mb=%.0f\n",
        full / plain, full / filtered, double(long60) / short10, uhd / 1024.0);
    return 0;
}
