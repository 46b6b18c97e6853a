#include "tests/app/EditingSession.h"

#include "editor/SLVideoView.h"
#include "platform/media/Player.h"
#include "platform/ui/ImageView.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/app/NumberedClip.h"
#include "tests/canvas/CanvasScreenUser.h"

#include "tests/Screenshots.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Colours of the same point in two views: the screens scale and smooth the picture, the
// export goes through the encoder's colour conversion.
constexpr int kSameColour = 16;
// Frames the picture may stand before and after the time the player reports: a paused one
// none or one; a playing one a few after, since its time runs on while the window is grabbed
// (and any before, back to where it started: on a loaded machine its decoding falls far
// behind its clock).
constexpr FrameSlack kPausedFrames{1, 1};
constexpr int kPlayingAhead = 3;

// The frame number the model expects at frame `index` of the edited video (-1 past its end).
int modelFrame(const PictureModel &model, int index)
{
    return index >= 0 && index < int(model.frames.size()) ? model.frames[size_t(index)] : -1;
}

// Whether `seen` is the clip frame of one of the edited video's frames within `slack` of
// `index`.
bool frameNear(const PictureModel &model, int index, FrameSlack slack, int seen)
{
    for (int i = index - slack.before; i <= index + slack.after; ++i) {
        if (seen >= 0 && modelFrame(model, i) == seen)
            return true;
    }
    return false;
}

// The running test's failed checks so far.
int failures()
{
    const ::testing::TestResult *result
        = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < result->total_part_count(); ++i)
        failed += result->GetTestPartResult(i).failed() ? 1 : 0;
    return failed;
}

// Keeps the picture of a view that failed a check since `failedBefore` in the screenshot
// folder, named after the test and the view.
void keepWhenFailed(const SeenPicture &seen, int failedBefore)
{
    if (failures() == failedBefore)
        return;
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = QStringLiteral("%1-%2.png")
                       .arg(QString::fromLatin1(test->name()), seen.view)
                       .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]+")), "_");
    seen.image.save(QDir(testsupport::screenshotFolder()).filePath(name));
}

// Where the picture of `badge`, whose view lies at `origin` in the window, is nearly opaque
// (its ring and its triangle), in the pixels of a window image of `dpr`: one rectangle for each
// run of such pixels in a row. Its dark disc lets the picture through, darker, and the squares
// under it are read there as a user reads them.
std::vector<QRectF> opaqueParts(const ui::ImageView &badge, QPoint origin, double dpr)
{
    const QImage image = badge.image().convertToFormat(QImage::Format_ARGB32);
    const QRectF drawn = badge.imageRect().translated(origin);
    if (image.isNull() || drawn.isEmpty())
        return {};
    const double sx = drawn.width() / image.width() * dpr;
    const double sy = drawn.height() / image.height() * dpr;
    const auto opaque = [&image](int x, int y) { return qAlpha(image.pixel(x, y)) >= 128; };
    std::vector<QRectF> parts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width();) {
            if (!opaque(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width() && opaque(x, y))
                ++x;
            parts.push_back(QRectF(
                drawn.x() * dpr + start * sx, drawn.y() * dpr + y * sy, (x - start) * sx, sy));
        }
    }
    return parts;
}

} // namespace

EditingSession::EditingSession(numberedclip::Input input)
    : model(PictureModel::unedited(input))
{
    const QString clip = numberedclip::path(input);
    EXPECT_FALSE(clip.isEmpty()) << "the numbered clip could not be made";
    EXPECT_TRUE(host.load(clip)) << "the numbered clip does not load";
}

QRect EditingSession::inWindow(const QWidget *widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint()), widget->size());
}

int EditingSession::playerFrame() const
{
    const double seconds = host.screen->vview()->player()->currentTime().seconds();
    return int(std::floor(seconds * numberedclip::kFramesPerSecond + 0.01));
}

SeenPicture EditingSession::grabStill(QRect area, QSizeF picture)
{
    if (!checkStill)
        return {};
    QWidget *window = host.screen->view()->window();
    QImage before;
    SeenPicture seen;
    // Steady: two grabs a round of events apart are the same, and not of one colour.
    testsupport::runEventsUntil([&] {
        seen = seenOnWindow(QStringLiteral("the tool's still"), window, area, picture);
        const QImage part = seen.image.copy(area);
        const bool steady = part == before
            && part.pixel(area.width() / 2, area.height() / 2)
                != part.pixel(area.width() / 4, area.height() / 4);
        before = part;
        return steady;
    });
    seen.atFrame = playerFrame();
    return seen;
}

void EditingSession::expectStill(
    const SeenPicture &still, const PictureModel &expected, const PictureModel &timing)
{
    if (!checkStill)
        return;
    const int failedBefore = failures();
    const Reading reading = readPicture(still, expected);
    EXPECT_GE(reading.frame, 0) << "the still shows no frame number";
    expectPlacedAsModelled(reading, expected, still.view);
    EXPECT_TRUE(frameNear(timing, still.atFrame, kPausedFrames, reading.frame))
        << "the still shows frame " << reading.frame << " at the edited video's frame "
        << still.atFrame;
    keepWhenFailed(still, failedBefore);
}

SeenPicture EditingSession::screenNow(const QString &view) const
{
    QWidget *window = host.screen->view()->window();
    SeenPicture seen = seenOnWindow(view, window, inWindow(host.screen->vview()), model.size());
    const double dpr = seen.image.devicePixelRatio();
    // The time label and the Tools, Trim and Dub buttons lie over the picture, and while paused
    // the play badge's ring and triangle.
    const QWidget *controls[] = {host.screen->vview()->labelTime, host.screen->btn1(),
        host.screen->btn2(), host.screen->btn3()};
    for (const QWidget *control : controls) {
        if (control && control->isVisible()) {
            const QRectF area(inWindow(control));
            seen.hidden.push_back(QRectF(area.topLeft() * dpr, area.size() * dpr));
        }
    }
    const ui::ImageView *badge = host.screen->vview()->imagePlay;
    if (badge && badge->isVisible()) {
        const std::vector<QRectF> opaque = opaqueParts(*badge, inWindow(badge).topLeft(), dpr);
        seen.hidden.insert(seen.hidden.end(), opaque.begin(), opaque.end());
    }
    seen.atFrame = playerFrame();
    return seen;
}

Reading EditingSession::readWindow() const
{
    return readPicture(screenNow(QStringLiteral("the window")), model);
}

void EditingSession::expectScreen(const SeenPicture &seen, const Reading &reading, FrameSlack slack)
{
    expectPlacedAsModelled(reading, model, seen.view);
    EXPECT_TRUE(frameNear(model, seen.atFrame, slack, reading.frame))
        << seen.view.toStdString() << " shows frame " << reading.frame
        << " at the edited video's frame " << seen.atFrame << ", where the clip's frame "
        << modelFrame(model, seen.atFrame) << " belongs";
}

Reading EditingSession::expectPaused(const QString &view)
{
    const int failedBefore = failures();
    SeenPicture seen;
    Reading reading;
    // The screen rebuilds its player after an edit: wait until it shows the frame it stands at.
    testsupport::runEventsUntil(
        [&] {
            seen = screenNow(view);
            reading = readPicture(seen, model);
            return mismatches(reading, model).isEmpty()
                && frameNear(model, seen.atFrame, kPausedFrames, reading.frame);
        },
        testsupport::kFrameWaitMs);
    expectScreen(seen, reading, kPausedFrames);
    keepWhenFailed(seen, failedBefore);
    return reading;
}

Reading EditingSession::expectPlaying()
{
    // A clip that plays to its end stops and goes back to its start. On a loaded machine that
    // can come before the window is grabbed, and the grab then shows no playing screen (the
    // last frame, with the player's time already at 0): the look is taken again, from the
    // start, a few times at most.
    constexpr int kLooks = 3;
    for (int look = 1;; ++look) {
        const media::Player *player = host.screen->vview()->player();
        const int startedAt = playerFrame();
        if (!userinput::tap(host.screen->vview()))
            return {};
        const long long before = player->framesShown();
        testsupport::runEventsUntil(
            [&] { return player->framesShown() > before + 3; }, testsupport::kFrameWaitMs);
        const int failedBefore = failures();
        const SeenPicture seen = screenNow(QStringLiteral("the playing screen"));
        const bool playing = host.screen->vview()->isPlaying() != 0;
        if (!playing && look < kLooks)
            continue;
        EXPECT_TRUE(playing) << "the clip played to its end before the playing screen was seen, "
                             << kLooks << " times";
        const Reading reading = readPicture(seen, model);
        if (playing)
            userinput::tap(host.screen->vview());
        expectScreen(seen, reading, {std::max(seen.atFrame - startedAt, 0) + 1, kPlayingAhead});
        keepWhenFailed(seen, failedBefore);
        return reading;
    }
}

ExportReading EditingSession::expectExport()
{
    ExportReading exported;
    const QString movie = canvasuser::exportThroughPhotos(host.screen);
    EXPECT_FALSE(movie.isEmpty()) << "the export failed";
    if (movie.isEmpty())
        return exported;
    // Read at the size of the program's smaller exports: a canvas's, a few times larger, would
    // cost its reading more than its export.
    const std::vector<QImage> frames = testsupport::everyFrame(movie, 360);
    EXPECT_FALSE(frames.empty()) << "the export's frames cannot be read";
    if (frames.empty())
        return exported;
    exported.size = testsupport::probedPictureSize(movie);
    exported.frameCount = int(frames.size());
    EXPECT_EQ(exported.frameCount, int(model.frames.size())) << "the export's length in frames";
    const QSizeF expected = model.size();
    // The program renders a large canvas scaled down and a small picture 360 wide with a height
    // cut down to whole blocks of 8, which stretches it by up to a few hundredths.
    const double shape = double(exported.size.width()) / exported.size.height();
    EXPECT_NEAR(shape / (expected.width() / expected.height()), 1, 0.05)
        << "the export is " << exported.size.width() << " x " << exported.size.height();
    // Every frame carries the clip's frame the model puts there; a few spread over the export
    // are read whole.
    const int last = exported.frameCount - 1;
    const std::vector<int> sampled{std::min(1, last), last / 2, std::max(last - 1, 0)};
    const int failedBeforeFrames = failures();
    for (int index = 0; index <= last; ++index) {
        const QString view = QStringLiteral("the export's frame %1").arg(index);
        const int failedBefore = failures();
        const SeenPicture seen = seenWhole(view, frames[size_t(index)], expected);
        const Reading reading = readPicture(seen, model);
        EXPECT_EQ(reading.frame, modelFrame(model, index))
            << view.toStdString() << " shows the clip's frame " << reading.frame;
        if (std::find(sampled.begin(), sampled.end(), index) != sampled.end()
            && exported.sampledFrames.size() < sampled.size()) {
            expectPlacedAsModelled(reading, model, view);
            exported.sampledFrames.push_back(index);
            exported.readings.push_back(reading);
        }
        // The first frame that fails is kept; the rest would only repeat it.
        if (failedBefore == failedBeforeFrames)
            keepWhenFailed(seen, failedBefore);
    }
    return exported;
}

ExportReading EditingSession::expectEveryView()
{
    const Reading paused = expectPaused();
    const Reading playing = expectPlaying();
    // Paused where playback stopped, the screen shows the picture composed again at that frame.
    const QString stopped = QStringLiteral("the screen paused after playing");
    const Reading pausedAfterPlaying = expectPaused(stopped);
    const ExportReading exported = expectExport();
    if (!exported.readings.empty()) {
        expectSameColours(paused, exported.readings.front(), kSameColour, "the paused screen");
        expectSameColours(playing, exported.readings.front(), kSameColour, "the playing screen");
        expectSameColours(pausedAfterPlaying, exported.readings.front(), kSameColour, stopped);
    }
    return exported;
}

void expectSameExport(const ExportReading &seen, const ExportReading &before, const QString &what)
{
    SCOPED_TRACE(what.toStdString());
    EXPECT_EQ(seen.size, before.size);
    EXPECT_EQ(seen.frameCount, before.frameCount);
    ASSERT_EQ(seen.readings.size(), before.readings.size());
    for (size_t i = 0; i < seen.readings.size(); ++i) {
        EXPECT_EQ(seen.readings[i].frame, before.readings[i].frame)
            << "at the edited video's frame " << seen.sampledFrames[i];
        expectSameColours(seen.readings[i], before.readings[i], 4, what);
    }
}
