// The main thread's longest gap while slow work goes on, in the real window: a device that never
// answers being opened, a large photo read, cropped and picked, a canvas made of one applied,
// redone and reopened, a long movie made. Each scenario drives the screens as a user does (the
// tests' own helpers, at window coordinates) and prints the longest time the main thread was kept
// from its event loop, from the tap that started the work until its result showed, against the
// limit of 200 ms. The tests check that such work runs off the main thread under a busy sign; this
// measures what a user feels of it.
//   bench_main_thread_gaps [scenario...]
// Runs every scenario, or those named. A run takes about half a minute.

#include "../OwnFolders.h"
#include "GapScenarios.h"
#include "MainThreadGaps.h"
#include "platform/core/UserDefaults.h"

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>

namespace {

struct Scenario {
    const char *name;
    std::function<qint64()> run;
};

const Scenario kScenarios[] = {
    {"microphone_open", microphoneOpeningGap},
    {"camera_open", cameraOpeningGap},
    {"photo_read", photoReadGap},
    {"photo_crop", photoCropGap},
    {"photo_movie", photoMovieGap},
    {"photo_pick_logo", [] { return photoPickGap("Logo", 0, 0); }},
    {"photo_pick_canvas", [] { return photoPickGap("Canvas", 1, 1); }},
    {"photo_pick_scene", [] { return photoPickGap("Video in Photo", 0, 0); }},
    {"canvas_apply", [] { return photoCanvasGap("Canvas", 1, CanvasStep::Apply); }},
    {"canvas_redo", [] { return photoCanvasGap("Canvas", 1, CanvasStep::Redo); }},
    {"canvas_reopen", [] { return photoCanvasGap("Canvas", 1, CanvasStep::Reopen); }},
    {"shape_apply", [] { return photoCanvasGap("Shape", 2, CanvasStep::Apply); }},
    {"shape_redo", [] { return photoCanvasGap("Shape", 2, CanvasStep::Redo); }},
    {"shape_reopen", [] { return photoCanvasGap("Shape", 2, CanvasStep::Reopen); }},
};

// How many failures the tests' helpers have reported so far (outside a test, GoogleTest prints
// them and keeps them here).
int helperFailures()
{
    const ::testing::TestResult &result = ::testing::UnitTest::GetInstance()->ad_hoc_test_result();
    int failures = 0;
    for (int i = 0; i < result.total_part_count(); ++i)
        failures += result.GetTestPartResult(i).failed() ? 1 : 0;
    return failures;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    useOwnFolders(home.path());
    QApplication app(argc, argv);
    const QStringList chosen = app.arguments().mid(1);
    for (const QString &name : chosen) {
        const auto named = [&name](const Scenario &s) { return name == QLatin1String(s.name); };
        if (std::none_of(std::begin(kScenarios), std::end(kScenarios), named)) {
            std::fprintf(stderr, "no scenario %s\n", qPrintable(name));
            return 2;
        }
    }

    // Printed at the end, after what the program writes to the console on the way.
    QStringList lines;
    QStringList summary;
    bool allRan = true;
    for (const Scenario &scenario : kScenarios) {
        if (!chosen.isEmpty() && !chosen.contains(QLatin1String(scenario.name)))
            continue;
        // Folders of its own, and the settings in them.
        QTemporaryDir folders(home.filePath(QStringLiteral("%1-XXXXXX").arg(scenario.name)));
        useOwnFolders(folders.path());
        core::UserDefaults::standard().reload();
        const int failuresBefore = helperFailures();
        const qint64 gap = scenario.run();
        if (gap < 0 || helperFailures() > failuresBefore) {
            lines << QStringLiteral("%1: did not run").arg(scenario.name);
            allRan = false;
            continue;
        }
        const double ratio = double(gap) / kGapLimitMs;
        lines << QStringLiteral("%1: longest gap %2 ms, %3 its limit of %4 ms")
                     .arg(scenario.name)
                     .arg(gap)
                     .arg(gap <= kGapLimitMs ? "within" : "OVER")
                     .arg(kGapLimitMs);
        summary << QStringLiteral("%1=%2").arg(scenario.name).arg(ratio, 0, 'f', 2);
    }
    std::printf("%s\n%s\n", qPrintable(lines.join('\n')), qPrintable(summary.join(' ')));
    return allRan ? 0 : 1;
}
