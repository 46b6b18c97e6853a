#include "engine/ColorLookupTable.h"
#include "engine/ColorVideoParam.h"
#include "engine/EditCmdHistory.h"
#include "engine/OverCache.h"
#include "engine/SharedGlContext.h"
#include "engine/VideoItem.h"
#include "platform/gpu/filters/LookupFilter.h"
#include "platform/media/Asset.h"
#include "platform/media/ExportSession.h"
#include "tests/ClipFixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <future>
#include <string>

namespace {

// Four patches of known colour, one per quarter of a 320 x 240 picture.
const QColor kPatches[4]
    = {QColor(200, 70, 50), QColor(60, 160, 90), QColor(60, 90, 190), QColor(170, 170, 160)};

// Exports `item` as the main screen does, to an MPEG-4 file at `out`; why it failed, or
// empty.
std::string exportItem(const VideoItem &item, const QString &out)
{
    auto session = media::ExportSession::create(item.ass, media::ExportPreset::HighestQuality);
    if (!session)
        return "no session";
    session->setVideoComposition(item.videoComposition);
    session->setOutputURL(out);
    session->setOutputFileType(media::ExportSession::FileType::Mpeg4);
    std::promise<void> done;
    session->exportAsynchronously([&] { done.set_value(); });
    done.get_future().wait();
    if (session->status() != media::ExportSession::Status::Completed)
        return "failed: " + session->error().toStdString();
    return {};
}

QImage patchPicture()
{
    QImage image(320, 240, QImage::Format_RGBA8888);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            image.setPixelColor(x, y, kPatches[(y >= 120) * 2 + (x >= 160)]);
    return image;
}

// A colour record with every stage of the frame chain on, the lookup table included (the
// first patch is recoloured).
ColorParam everyStage()
{
    ColorParam p{};
    p.bcolor = 2;
    p.rc1 = {{200 / 255.f, 70 / 255.f, 50 / 255.f}, 0.15f, 1, 0.4f, 0, 0};
    p.hue = 0.05f;
    p.sat = 0.1f;
    p.bri = 0.05f;
    p.blevel = 1;
    const float curve[6] = {0, 0.05f, 0.5f, 0.55f, 1, 0.95f};
    for (float *c : {p.ball, p.bred, p.bgreen, p.bblue})
        std::copy(curve, curve + 6, c);
    p.rm = -0.1f;
    p.gm = 0.02f;
    p.bm = -0.05f;
    p.con = 0.1f;
    p.temp = 0.2f;
    p.tint = 0.1f;
    p.bvig = 1;
    p.start = 0.3f;
    p.end = 0.9f;
    return p;
}

// What the frame filters make of one colour at picture position (x, y), both 0 to 1, from the
// filters' CPU twins.
QColor referenceColour(QColor in, float x, float y, const ColorParam &p)
{
    gpu::Rgba c{float(in.redF()), float(in.greenF()), float(in.blueF()), 1};
    const QImage table = ColorVideoParam::createMap(&p);
    if (!table.isNull())
        c = gpu::LookupFilter::reference(c, table);
    for (const auto &filter : ColorVideoParam::createArrayWithParam(&p))
        if (auto *pixel = dynamic_cast<gpu::PixelFilter *>(filter.get()))
            c = pixel->reference(c, x, y);
    return QColor::fromRgbF(
        std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f));
}

TEST(PipelineExport, EveryFrameGoesThroughTheEditAndTheColourChain)
{
    createSharedGlContext();
    ASSERT_TRUE(sharedGlContext());
    const QString clip = testsupport::pictureClip("patches", patchPicture());
    ASSERT_FALSE(clip.isEmpty());
    auto asset = media::Asset::fromFile(clip);

    // A quarter turn to the left (counter-clockwise), then the colour record.
    EditCmdHistory history;
    auto turn = std::make_shared<EditCmd>();
    turn->cmdtype = EditCmd::kTransform;
    turn->beforeds = {320, 240};
    turn->rst = 1;
    turn->croprc = {{0, 0}, {240, 320}};
    history.doCmd(turn);
    auto colour = std::make_shared<EditCmd>();
    colour->cmdtype = EditCmd::kColor;
    colour->cp = everyStage();
    history.doCmd(colour);

    auto item = history.applycmdVideo2_ss(asset, {0, 0});
    ASSERT_TRUE(item);
    ASSERT_EQ(item->renderSize, (core::Size{240, 320}));
    OverCache::sharedCache()->cacheItem_ar(
        item, ColorVideoParam::createArrayWithParam(&colour->cp));

    const QString out = QDir(testsupport::fixtureDirectory()).filePath("out_pipeline.mp4");
    QFile::remove(out);
    ASSERT_EQ(exportItem(*item, out), "");

    // Where the still replay puts each patch is where the export must show it.
    const QImage still = history.applycmd(patchPicture());
    ASSERT_EQ(still.size(), QSize(240, 320));
    const QImage frame = testsupport::firstFrame(out, QSize(240, 320));
    ASSERT_FALSE(frame.isNull());
    // Tolerance: 4:2:0 sampling, the encoder's loss and 8-bit passes between the filters.
    constexpr int kTolerance = 12;
    for (QPoint at : {QPoint(60, 80), QPoint(180, 80), QPoint(60, 240), QPoint(180, 240)}) {
        const QColor expected
            = referenceColour(still.pixelColor(at), at.x() / 240.f, at.y() / 320.f, colour->cp);
        const QColor got = frame.pixelColor(at);
        EXPECT_NEAR(got.red(), expected.red(), kTolerance) << at.x() << "," << at.y();
        EXPECT_NEAR(got.green(), expected.green(), kTolerance) << at.x() << "," << at.y();
        EXPECT_NEAR(got.blue(), expected.blue(), kTolerance) << at.x() << "," << at.y();
    }
}

// What the main screen's Cancel does: a running export through the compositor and the colour
// chain stops and leaves nothing behind.
TEST(PipelineExport, ACancelledExportLeavesNoFile)
{
    createSharedGlContext();
    ASSERT_TRUE(sharedGlContext());
    const QString clip = testsupport::pictureClip("patches-long", patchPicture(), 6);
    ASSERT_FALSE(clip.isEmpty());
    EditCmdHistory history;
    auto colour = std::make_shared<EditCmd>();
    colour->cmdtype = EditCmd::kColor;
    colour->cp = everyStage();
    history.doCmd(colour);
    auto item = history.applycmdVideo2_ss(media::Asset::fromFile(clip), {0, 0});
    OverCache::sharedCache()->cacheItem_ar(
        item, ColorVideoParam::createArrayWithParam(&colour->cp));

    QTemporaryDir folder;
    auto session = media::ExportSession::create(item->ass, media::ExportPreset::HighestQuality);
    session->setVideoComposition(item->videoComposition);
    session->setOutputURL(folder.filePath("out_cancelled.mp4"));
    session->setOutputFileType(media::ExportSession::FileType::Mpeg4);
    std::promise<void> done;
    auto ended = done.get_future();
    session->exportAsynchronously([&] { done.set_value(); });
    // Cancelled once frames are being written, well before the end.
    while (session->progress() < 0.05f
        && ended.wait_for(std::chrono::milliseconds(5)) == std::future_status::timeout) { }
    session->cancelExport();
    ended.wait();
    EXPECT_EQ(session->status(), media::ExportSession::Status::Cancelled);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace

// A trimmed video exports as many frames as its kept pictures last, however the kept range's
// ends fall between frames: a range of D seconds gives round(D x 30) frames of a 30 frames a
// second clip, starting with the picture shown at its start.
TEST(PipelineExport, ATrimmedVideoExportsTheFramesOfItsLength)
{
    createSharedGlContext();
    ASSERT_TRUE(sharedGlContext());
    const auto clock = media::Asset::fromFile(testsupport::clockClip(10));
    struct Case {
        int mode;
        float start, end;
        int frames;
        double first; // the clock time of the first frame
    } cases[] = {
        {0, 2, 5, 90, 2},
        {0, 2.0333f, 5.0333f, 90, 61 / 30.0},
        // Ends a sliver past a frame, as the trim screen's handles leave them.
        {0, 2, 5.0017f, 90, 2},
        {0, 1.995f, 5, 90, 1.995},
        {0, 2, 4.99f, 90, 2},
        {1, 2.0333f, 5.0333f, 210, 0},
        {1, 2, 5.0017f, 210, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " " << c.start << " to " << c.end);
        EditCmdHistory history;
        auto trim = std::make_shared<EditCmd>();
        trim->cmdtype = EditCmd::kTrim;
        trim->starttm = c.start;
        trim->endtm = c.end;
        trim->mode = c.mode;
        history.doCmd(trim);
        auto item = history.applycmdVideo2_ss(
            std::const_pointer_cast<media::Asset>(history.trimAsset(clock)), {0, 0});
        ASSERT_TRUE(item);
        OverCache::sharedCache()->cacheItem_ar(item, {});
        QTemporaryDir dir;
        const QString out = dir.filePath("trimmed.mp4");
        ASSERT_EQ(exportItem(*item, out), "");
        int frames = 0;
        for (const auto &stream : testsupport::probe(out)["streams"].toArray()) {
            if (stream.toObject()["codec_type"] == "video")
                frames = stream.toObject()["nb_frames"].toString().toInt();
        }
        EXPECT_EQ(frames, c.frames);
        const QSize size(int(item->renderSize.width), int(item->renderSize.height));
        EXPECT_NEAR(testsupport::clockTime(testsupport::firstFrame(out, size)), c.first, 0.07);
    }
}
