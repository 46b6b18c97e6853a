// Export throughput against the ffmpeg command: both encode the same 10 s 1280 x 720 clip with
// the same libx264 and AAC settings (those of the HighestQuality preset), in the same run.
// Usage: bench_export [--passthrough]; the last line reads passthrough_ratio=<ours / ffmpeg>.

#include "platform/core/DispatchQueue.h"
#include "platform/media/ExportSession.h"
#include "platform/media/FrameDriver.h"
#include "platform/media/VideoCompositing.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <future>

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

bool run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, args);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

double ffmpegSeconds(const QString &clip, const QString &out)
{
    QElapsedTimer timer;
    timer.start();
    const bool ok = run("ffmpeg",
        {"-hide_banner", "-loglevel", "error", "-y", "-i", clip, "-c:v", "libx264", "-preset",
            "medium", "-crf", "18", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "192k", "-ac",
            "2", "-movflags", "+faststart", out});
    return ok ? timer.elapsed() / 1000.0 : -1;
}

double exportSeconds(const QString &clip, const QString &out)
{
    QFile::remove(out);
    auto asset = media::Asset::fromFile(clip);
    auto session = media::ExportSession::create(asset, media::ExportPreset::HighestQuality);
    auto composition = media::FrameDriver::videoCompositionWithPropertiesOfAsset(*asset);
    composition->setCustomVideoCompositorClass<CopyingCompositor>();
    session->setVideoComposition(composition);
    session->setOutputURL(out);
    session->setOutputFileType(media::ExportSession::FileType::Mpeg4);
    session->setShouldOptimizeForNetworkUse(true);
    QElapsedTimer timer;
    timer.start();
    std::promise<void> done;
    session->exportAsynchronously([&] { done.set_value(); });
    done.get_future().wait();
    if (session->status() != media::ExportSession::Status::Completed) {
        std::fprintf(stderr, "export failed: %s\n", qPrintable(session->error()));
        return -1;
    }
    return timer.elapsed() / 1000.0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString clip = QDir(dir.path()).filePath("clip.mp4");
    if (!run("ffmpeg",
            {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                "testsrc2=size=1280x720:rate=30", "-f", "lavfi", "-i",
                "sine=frequency=440:sample_rate=44100", "-t", "10", "-c:v", "libx264", "-preset",
                "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-ac", "2", clip})) {
        std::fprintf(stderr, "cannot make the clip with ffmpeg\n");
        return 1;
    }
    // Each side runs twice, alternating, and keeps its best time: other work on the machine
    // then weighs on both alike.
    double reference = 1e9, ours = 1e9;
    for (int round = 0; round < 2; ++round) {
        const double r = ffmpegSeconds(clip, QDir(dir.path()).filePath("reference.mp4"));
        const double o = exportSeconds(clip, QDir(dir.path()).filePath("ours.mp4"));
        if (r < 0 || o < 0)
            return 1;
        reference = std::min(reference, r);
        ours = std::min(ours, o);
    }
    std::printf("ffmpeg_seconds=%.3f\nexport_seconds=%.3f\n", reference, ours);
    std::printf("passthrough_ratio=%.3f\n", ours / reference);
    return 0;
}
