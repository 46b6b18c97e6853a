// The resident memory of the running editor through an export: the main screen in an offscreen
// window loads a clip as an import does, a finger moves the brightness slider and taps Apply,
// then, a few seconds after the load as a user would, Share -> Photos exports it, while a
// thread samples the process's resident memory. Each picture size runs in a process of its
// own, so one export's leftovers do not weigh on the next; each prints its memory before the
// export, its peak during it, and what it holds once the export is over, against the limits.
//   bench_editor_memory [seconds]
// The clips are `seconds` long (20 by default), so a run takes a few minutes. A clip that long
// still has the scrub strip making its thumbnails when the export starts, which a 5 s one has
// finished.

#include "../BenchTools.h"
#include "../OwnFolders.h"
#include "ResidentMemory.h"
#include "editor/VScrubber.h"
#include "platform/ui/FloatSlider.h"
#include "tests/TestSupport.h"
#include "tests/canvas/CanvasScreenUser.h"
#include "tests/editor/StripThumbnails.h"
#include "tests/tools/MainScreenHost.h"
#include "tests/tools/ToolInput.h"
#include "tools/SlidePanel.h"
#include "tools/SliderColorTool.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The item bar's tag of the brightness, saturation and hue tool.
constexpr long long kBrightnessTool = 3;
// How long the screen is left before and after the export, in milliseconds: the player's first
// frames and the tool's still before (the moments a user takes to reach Share), the export's
// threads winding down after.
constexpr int kSettleMs = 3000;
constexpr int kDefaultSeconds = 20;
// A 20 s 4K export on a busy machine outlasts the tests' wait for an export.
constexpr int kExportWaitMs = 15 * 60 * 1000;

struct Case {
    QSize size;
    double peakLimitMb; // the peak during the export
};

// A 3840 x 2160 export, and the largest picture of the lower limit.
const Case kCases[] = {{{3840, 2160}, 1500}, {{2560, 1600}, 1000}};
// How far above its memory before the export the editor may stay once it is over.
constexpr double kAfterLimitMb = 150;

// Runs the event loop for `ms`, so the screen's timers and threads go on as in the app.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    testsupport::runEventsUntil([&timer, ms] { return timer.elapsed() >= ms; }, ms + 1000);
}

// Moves the brightness slider of the brightness tool by a finger and applies it.
bool applyBrightness(MainScreenHost &host)
{
    auto *tool = dynamic_cast<SliderColorTool *>(host.open(kBrightnessTool));
    auto *page = tool ? qobject_cast<SlidePanel *>(tool->dp.value(0)) : nullptr;
    if (!page || !dragSlider(page->slider(), 0.3f))
        return false;
    host.apply();
    return host.screen->frameFilterCount() > 0;
}

// One export in this process: prints its figures in MB as `before_mb=`, `peak_mb=` and
// `after_mb=`, and the strip's thumbnails placed when the export began as `thumbnails=`.
int runCase(QSize size, int seconds)
{
    QTemporaryDir home;
    useOwnFolders(home.path());
    int argc = 1;
    char name[] = "bench_editor_memory";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);

    const QString clip = home.filePath("clip.mp4");
    if (!makeClip(clip, seconds, size))
        return 1;
    MainScreenHost host;
    if (!host.load(clip) || !applyBrightness(host)) {
        std::fprintf(stderr, "the clip did not load or the brightness did not apply\n");
        return 1;
    }
    settle(kSettleMs);
    const VScrubber &strip = *host.screen->sc();
    std::printf("thumbnails=%zu/%d\n", thumbnails(strip).size(), strip.N);
    const double before = residentMb();
    double peak = 0;
    {
        ResidentPeak sampler;
        if (canvasuser::exportThroughPhotos(host.screen, kExportWaitMs).isEmpty()) {
            std::fprintf(stderr, "the export through Photos did not complete\n");
            return 1;
        }
        peak = sampler.peakMb();
    }
    settle(kSettleMs);
    std::printf("before_mb=%.0f\npeak_mb=%.0f\nafter_mb=%.0f\n", before, peak, residentMb());
    return 0;
}

// The text of a figure of the child's output, `name=<text>`; empty when it is missing.
QString field(const QStringList &lines, const QString &name)
{
    for (const QString &line : lines)
        if (line.startsWith(name + '='))
            return line.mid(name.size() + 1);
    return {};
}

// The same as a number; -1 when it is missing.
double figure(const QStringList &lines, const QString &name)
{
    const QString text = field(lines, name);
    return text.isEmpty() ? -1 : text.toDouble();
}

const char *verdict(double value, double limit)
{
    return value < limit ? "under" : "OVER";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--case") {
        const QList<QByteArray> size = QByteArray(argv[2]).split('x');
        return runCase({size.value(0).toInt(), size.value(1).toInt()}, std::atoi(argv[3]));
    }
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultSeconds;
    QStringList summary;
    for (const Case &c : kCases) {
        const QString size = QStringLiteral("%1x%2").arg(c.size.width()).arg(c.size.height());
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QString::fromLocal8Bit(argv[0]), {"--case", size, QString::number(seconds)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::fprintf(stderr, "the %s export did not complete\n", qPrintable(size));
            return 1;
        }
        const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split('\n');
        const double before = figure(lines, "before_mb");
        const double peak = figure(lines, "peak_mb");
        const double after = figure(lines, "after_mb");
        std::printf("%s %d s (%s thumbnails on the strip at Share): before %.0f MB, peak %.0f MB "
                    "(%s its limit of %.0f), after %.0f MB: %+.0f MB (%s its limit of %.0f)\n",
            qPrintable(size), seconds, qPrintable(field(lines, "thumbnails")), before, peak,
            verdict(peak, c.peakLimitMb), c.peakLimitMb, after, after - before,
            verdict(after - before, kAfterLimitMb), kAfterLimitMb);
        summary << QStringLiteral("peak_%1_mb=%2 after_%1_vs_before_mb=%3")
                       .arg(c.size.width())
                       .arg(peak, 0, 'f', 0)
                       .arg(after - before, 0, 'f', 0);
        std::fflush(stdout);
    }
    std::printf("%s\n", qPrintable(summary.join(' ')));
    return 0;
}
