/*
 * Runs a slow drag and then a quick drag over a time strip while capturing standard error, and
 * checks expected lines in that log in order; consoleTime formats a time as printf's %f does, so
 * it can match logged times.
 */
#include "tests/editor/StripScrubs.h"

#include "editor/VScrubber.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <algorithm>
#include <gtest/gtest.h>

StripScrubs scrubStrip(VScrubber *strip)
{
    const QPoint start(strip->width() - 20, strip->height() / 2);
    const QPoint end = start - QPoint(60, 0);
    StripScrubs scrubs;
    // Capture spans both drags and the glide, so the log holds anything either wrote;
    // GetCapturedStderr below ends the capture.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(userinput::drag(strip, start, end, 60, 10));
    scrubs.stopped = strip->curTime();
    EXPECT_TRUE(userinput::drag(strip, start, end, 3, 2));
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return !strip->isDecelerating(); }));
    scrubs.rested = strip->curTime();
    scrubs.log = QString::fromStdString(testing::internal::GetCapturedStderr());
    return scrubs;
}

void expectLinesInOrder(const QString &log, const QStringList &lines)
{
    qsizetype from = 0;
    for (const QString &line : lines) {
        const qsizetype at = log.indexOf(line + "\n", from);
        EXPECT_GE(at, 0) << line.toStdString() << " in\n" << log.toStdString();
        // Searching on from just past each match keeps later lines after it; max keeps a missing
        // line (at = -1, so at + 1 = 0) from rewinding the search.
        from = std::max(from, at + 1);
    }
}

QString consoleTime(float seconds)
{
    return QString::asprintf("%f", double(seconds));
}
