// Plays a 10 s 1280 x 720 render item with every colour stage on at rate 1, its frames through
// the custom compositor and the frame cache's filter chain, the picture shown in a player layer
// with the GL view hidden behind it (as the main screen plays), and reports how many frames
// were shown and dropped and how many GPU read-backs each shown frame cost.
//   bench_playback [clip]
// Without a clip argument one is made with the ffmpeg command in the temporary folder.

#include "../EveryStageItem.h"
#include "engine/ORVGLView.h"
#include "engine/OverCache.h"
#include "engine/SharedGlContext.h"
#include "engine/VideoItem.h"
#include "platform/core/Paths.h"
#include "platform/gl/ReadPixels.h"
#include "platform/media/Player.h"
#include "platform/media/PlayerLayerWidget.h"
#include "platform/ui/Device.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

QString makeClip()
{
    const QString path = QDir(core::temporaryDirectory()).filePath("bench_playback_720p.mp4");
    if (QFileInfo::exists(path))
        return path;
    const QStringList arguments = {"-y", "-v", "error", "-f", "lavfi", "-i",
        "testsrc2=size=1280x720:rate=30:duration=10", "-f", "lavfi", "-i",
        "sine=frequency=440:sample_rate=48000:duration=10", "-c:v", "libx264", "-preset",
        "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", path};
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", arguments);
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg could not make the clip: %s\n",
            qPrintable(QString::fromLocal8Bit(ffmpeg.readAllStandardError())));
        return {};
    }
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString clip = argc > 1 ? QString::fromLocal8Bit(argv[1]) : makeClip();
    if (clip.isEmpty())
        return 1;

    auto source = media::Asset::fromFile(clip);
    if (source->status() == media::Asset::Status::Failed || source->tracks().empty()) {
        std::fprintf(
            stderr, "cannot read %s: %s\n", qPrintable(clip), qPrintable(source->errorString()));
        return 1;
    }
    createSharedGlContext();
    if (!sharedGlContext()) {
        std::fprintf(stderr, "no GL context\n");
        return 1;
    }
    auto render = everyStageItem(source);
    auto item = media::PlayerItem::create(render->ass);
    item->setVideoComposition(render->videoComposition);
    item->setAudioMix(render->audioMix);

    media::Player player;
    media::PlayerLayerWidget layer;
    layer.resize(375, 211);
    layer.setPlayer(&player);
    layer.show();
    // The main screen's GL view, hidden while the player plays, still told of every frame.
    ORVGLView glView(QRect(0, 0, 375, 211), ui::Device::current().scale, &layer);
    glView.hide();
    OverCache::sharedCache()->doWhenDraw([&glView] { glView.redraw(); }, glView.pixelSize());

    QElapsedTimer wall;
    bool ended = false;
    bool silent = true;
    // Which output a run uses is known only while it runs.
    QObject::connect(
        &player, &media::Player::frameChanged, [&] { silent = player.isOutputSilent(); });
    QObject::connect(item.get(), &media::PlayerItem::didPlayToEndTime, [&] {
        ended = true;
        app.quit();
    });
    QObject::connect(item.get(), &media::PlayerItem::statusChanged, [&] {
        if (item->status() != media::PlayerItem::Status::ReadyToPlay) {
            std::fprintf(stderr, "the item cannot play: %s\n", qPrintable(item->errorString()));
            app.exit(1);
            return;
        }
        wall.start();
        player.play();
    });
    const uint64_t readbacksBefore = gl::readbackCount();
    player.replaceCurrentItem(item);
    const int code = app.exec();
    const uint64_t readbacks = gl::readbackCount() - readbacksBefore;
    OverCache::sharedCache()->doWhenDraw({});
    if (!ended)
        return code ? code : 1;

    // The player counts the frames it skipped; frames that were still being made when the
    // item ended were never shown either, so every frame of the item not shown is dropped.
    const double step = render->videoComposition->frameDuration.seconds();
    const long long total = step > 0
        ? static_cast<long long>(std::ceil(item->duration().seconds() / step - 1e-6))
        : 0;
    const long long shown = player.framesShown();
    std::printf("clip=%s size=%dx%d duration=%.2fs frames=%lld wall=%.2fs audio=%s "
                "compositor=custom\n",
        qPrintable(QFileInfo(clip).fileName()), static_cast<int>(render->renderSize.width),
        static_cast<int>(render->renderSize.height), item->duration().seconds(), total,
        wall.elapsed() / 1000.0, silent ? "silent" : "device");
    std::printf("readbacks_per_shown_frame=%.3f\n", shown > 0 ? double(readbacks) / shown : 0.0);
    std::printf("frames_shown=%lld frames_dropped=%lld\n", shown,
        std::max({player.framesDropped(), total - shown, 0LL}));
    return 0;
}
