// Export throughput against the ffmpeg command: both encode the same 10 s 1280 x 720 clip with
// the same libx264 and AAC settings (those of the HighestQuality preset), in the same run.
// Usage: bench_export [--passthrough]; the last line reads passthrough_ratio=<ours / ffmpeg>.
// With --full the export runs every colour stage through the compositor and the frame cache
// (see FullChainBench.h); its last line reads
// full_vs_plain=<x> full_vs_ffmpeg_filters=<y> mem_60s_vs_10s=<z> peak_4k_mb=<w>.
// With --edits [name] it exports single everyday edits against ffmpeg doing the same (see
// EditsBench.h); its last line reads eq=<r> crop_eq=<r> canvas=<r> turn=<r> eq_4k=<r>.

#include "BenchTools.h"
#include "EditsBench.h"
#include "FullChainBench.h"
#include "platform/core/DispatchQueue.h"
#include "platform/media/ExportSession.h"
#include "platform/media/FrameDriver.h"
#include "platform/media/VideoCompositing.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// A compositor that copies each source frame into a destination buffer on its own queue, as a
// real compositor would, without drawing anything.
class CopyingCompositor final : public media::VideoCompositing {
public:
    video::PixelBuffer::Attributes sourcePixelBufferAttributes() const override { return {}; }
    video::PixelBuffer::Attributes requiredPixelBufferAttributesForRenderContext() const override
    {
        return {};
    }
    void renderContextChanged(
        std::shared_ptr<media::VideoCompositionRenderContext> context) override
    {
        m_context = std::move(context);
    }
    void startVideoCompositionRequest(
        std::shared_ptr<media::AsynchronousVideoCompositionRequest> request) override
    {
        m_queue.async([this, request] {
            auto destination = m_context->newPixelBuffer();
            const auto ids = request->sourceTrackIDs();
            auto source = ids.empty() ? nullptr : request->sourceFrameByTrackID(ids.front());
            if (!destination || !source || !destination->copyFrom(*source)) {
                request->finishWithError("copy failed");
                return;
            }
            request->finishWithComposedVideoFrame(destination);
        });
    }

private:
    std::shared_ptr<media::VideoCompositionRenderContext> m_context;
    core::SerialQueue m_queue{"bench.compositor"};
};

std::shared_ptr<media::ExportSession> passthroughSession(const QString &clip)
{
    auto asset = media::Asset::fromFile(clip);
    auto session = media::ExportSession::create(asset, media::ExportPreset::HighestQuality);
    auto composition = media::FrameDriver::videoCompositionWithPropertiesOfAsset(*asset);
    composition->setCustomVideoCompositorClass<CopyingCompositor>();
    session->setVideoComposition(composition);
    return session;
}

int runPassthroughBench()
{
    QTemporaryDir dir;
    const QString clip = QDir(dir.path()).filePath("clip.mp4");
    if (!makeClip(clip, 10)) {
        std::fprintf(stderr, "cannot make the clip with ffmpeg\n");
        return 1;
    }
    // Each side runs twice, alternating, and keeps its best time: other work on the machine
    // then weighs on both alike.
    double reference = 1e9, ours = 1e9;
    for (int round = 0; round < 2; ++round) {
        const double r = ffmpegSeconds(clip, QDir(dir.path()).filePath("reference.mp4"));
        const double o
            = exportSeconds(passthroughSession(clip), QDir(dir.path()).filePath("ours.mp4"));
        if (r < 0 || o < 0)
            return 1;
        reference = std::min(reference, r);
        ours = std::min(ours, o);
    }
    std::printf("ffmpeg_seconds=%.3f\nexport_seconds=%.3f\n", reference, ours);
    std::printf("passthrough_ratio=%.3f\n", ours / reference);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (const qsizetype at = arguments.indexOf("--edits"); at >= 0)
        return runEditsBench(at + 1 < arguments.size() ? arguments[at + 1] : QString());
    if (arguments.contains("--full"))
        return runFullChainBench(app.applicationFilePath());
    if (const qsizetype at = arguments.indexOf("--full-memory");
        at >= 0 && at + 2 < arguments.size()) {
        const QStringList size = arguments[at + 2].split('x');
        if (size.size() != 2)
            return 1;
        return runFullChainMemoryChild(
            arguments[at + 1].toInt(), QSize(size[0].toInt(), size[1].toInt()));
    }
    return runPassthroughBench();
}
