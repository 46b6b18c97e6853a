#include "editor/PlayVideoViewController.h"
#include "editor/SLVideoView.h"
#include "platform/core/Paths.h"
#include "platform/media/Asset.h"
#include "platform/media/ImageGenerator.h"
#include "platform/media/Player.h"
#include "platform/ui/PhotoPickerCell.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/PhotoPickerListController.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/editor/MainScreenUser.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// A phone clip filmed upright stores landscape pictures and a quarter-turn display matrix. The
// preview-and-choose screen shows it upright, as the main screen does after choosing it.
TEST(PreviewRotation, ThePreviewShowsAQuarterTurnedClipUpright)
{
    QDir().mkpath(core::videosDirectory());
    const QString clip = QDir(core::videosDirectory()).filePath(QStringLiteral("rotated.mp4"));
    ASSERT_TRUE(QFile::copy(testsupport::barsRotated(), clip));

    MainScreenUser user;
    ui::PhotoPickerController *picker = user.openLibrary();
    ASSERT_NE(picker, nullptr);
    ui::PhotoPickerListController *list = picker->rootList();
    ASSERT_TRUE(userinput::tap(list->cellForRow(1)));
    ASSERT_TRUE(tapBarItem(picker->navigationBar(), list->actionItem()));
    auto *chooser = qobject_cast<PlayVideoViewController *>(picker->topViewController());
    ASSERT_NE(chooser, nullptr);
    ASSERT_NE(chooser->vview(), nullptr);
    const media::Player *player = chooser->vview()->player();
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !player->currentFrame().isNull(); }));

    // The upright first frame, as the thumbnails and the main screen show it: 120 x 160.
    media::ImageGenerator generator(media::Asset::fromFile(clip));
    generator.setAppliesPreferredTrackTransform(true);
    const QImage upright = generator.copyCGImageAtTime(core::MediaTime::zero());
    ASSERT_EQ(upright.size(), QSize(120, 160));

    const QImage shown = player->currentFrame().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), upright.size()) << "the preview shows the stored, unturned picture";
    // Points in different bars and corners tell a turned picture from an unturned or flipped
    // one.
    auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
            + std::abs(qBlue(a) - qBlue(b));
    };
    for (const QPoint at : {QPoint(10, 10), QPoint(60, 10), QPoint(110, 10), QPoint(10, 150),
             QPoint(110, 150), QPoint(60, 80)}) {
        EXPECT_LT(distance(shown.pixel(at), upright.pixel(at)), 40) << at.x() << "," << at.y();
    }
}
