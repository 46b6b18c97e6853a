#include "editor/ProgressHUD.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceOrientation.h"
#include "platform/ui/HudView.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/screens/camera/CameraScreen.h"

#include <QFile>
#include <QJsonArray>

using testsupport::CameraScreenTest;
using testsupport::isBlue;
using testsupport::isRed;
using ui::DeviceOrientation;

namespace {

// A blue picture with a red square of `mark` points in its middle.
QString markedCamera(int width, int height, int mark)
{
    return QStringLiteral("lavfi:color=c=0x0000ff:size=%1x%2:rate=30,"
                          "drawbox=x=%3:y=%4:w=%5:h=%5:color=0xff0000:t=fill")
        .arg(width)
        .arg(height)
        .arg((width - mark) / 2)
        .arg((height - mark) / 2)
        .arg(mark);
}

struct RatioCase {
    int item; // of the picker: 0 wide, 1 square, 2 normal
    QSize merged;
};

class MergeTest : public CameraScreenTest {
protected:
    // Records half a second in each ratio on a fresh screen, merges it, and checks the merged
    // movie's size and that the camera's middle mark is in its middle.
    void mergeEachRatio(int width, int height, int mark, DeviceOrientation held,
        const std::vector<RatioCase> &cases)
    {
        testsupport::useDevices(markedCamera(width, height, mark), testsupport::tone());
        for (const RatioCase &c : cases) {
            ui::OrientationSensor::shared().setOrientation(held);
            open();
            chooseRatio(c.item);
            record(0.5);
            ASSERT_TRUE(doneAndWait()) << c.item;
            ASSERT_EQ(presenter->done.size(), 1) << alertText().toStdString();
            const QString merged = temporaryFile("merge.mov");
            EXPECT_EQ(presenter->done.first(), QUrl::fromLocalFile(merged));
            const QImage frame = testsupport::firstFrame(merged, c.merged);
            ASSERT_FALSE(frame.isNull())
                << "item " << c.item << ": not " << c.merged.width() << "x" << c.merged.height();
            const int cx = c.merged.width() / 2;
            const int cy = c.merged.height() / 2;
            const int inside = mark / 2 - 5;
            const int outside = mark / 2 + 5;
            EXPECT_TRUE(isRed(frame.pixel(cx, cy))) << c.item;
            for (const QPoint &d :
                {QPoint(inside, 0), QPoint(-inside, 0), QPoint(0, inside), QPoint(0, -inside)})
                EXPECT_TRUE(isRed(frame.pixel(cx + d.x(), cy + d.y()))) << c.item;
            for (const QPoint &d :
                {QPoint(outside, 0), QPoint(-outside, 0), QPoint(0, outside), QPoint(0, -outside)})
                EXPECT_TRUE(isBlue(frame.pixel(cx + d.x(), cy + d.y()))) << c.item;
            delete window;
            window = nullptr;
            presenter = nullptr;
            testsupport::runDeferredDeletes();
        }
    }
};

} // namespace

TEST_F(MergeTest, APortraitRecordingIsCroppedToTheRatioAroundItsMiddle)
{
    // Held upright, as the window stands, the camera records its pictures as they come:
    // 640 x 360, and 16:9 for the wide band as for the full frame.
    mergeEachRatio(640, 360, 40, DeviceOrientation::Portrait,
        {{1, {360, 360}}, {0, {640, 360}}, {2, {640, 360}}});
}

TEST_F(MergeTest, ASidewaysRecordingIsTurnedThenCroppedAroundItsMiddle)
{
    // Held sideways the camera turns with the phone, so its 1280 x 720 pictures are stored
    // with a quarter turn: 720 x 1280 as shown, two thirds of the 1080 x 1920 examples (and
    // R4(405) = 404 for the wide band).
    mergeEachRatio(1280, 720, 80, DeviceOrientation::LandscapeLeft,
        {{1, {720, 720}}, {0, {720, 404}}, {2, {720, 1280}}});
}

TEST_F(MergeTest, DoneMergesOnlyTheLatestRecordingUnderTheHudAndReplacesAnOldMerge)
{
    open();
    // The first take is long enough to be told from the second even when a busy machine
    // handles the stop tap half a second late.
    record(2.5);
    record(0.5);
    // A merge left from before is replaced, never added to.
    QFile old(temporaryFile("merge.mov"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(4096, 'x'));
    old.close();

    ASSERT_TRUE(userinput::tap(view()->doneBtn()));
    ui::HudView *hud = ProgressHUD::sharedHUD();
    EXPECT_TRUE(hud->isShown());
    EXPECT_EQ(hud->labelText(), "Compressing...");
    EXPECT_EQ(hud->mode(), ui::HudView::Mode::DeterminateHorizontalBar);
    EXPECT_EQ(hud->parentWidget(), view());
    ASSERT_TRUE(testsupport::runEventsUntil([this] { return !presenter->done.isEmpty(); }, 120000))
        << alertText().toStdString();
    EXPECT_FALSE(hud->isShown());
    EXPECT_EQ(presenter->presentedViewController(), nullptr);

    const QString merged = temporaryFile("merge.mov");
    const double seconds = testsupport::probedDuration(merged);
    EXPECT_GT(seconds, 0.3);
    EXPECT_LT(seconds, 2.0) << "only the second take, not the first or both";
    QStringList codecs;
    for (const auto &stream : testsupport::probe(merged).value("streams").toArray())
        codecs << stream.toObject().value("codec_name").toString();
    codecs.sort();
    EXPECT_EQ(codecs, (QStringList{"aac", "h264"}));
    // The take is used up.
    EXPECT_FALSE(QFile::exists(temporaryFile("output.mov")));
}
