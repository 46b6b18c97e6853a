#include "editor/ProgressHUD.h"
#include "platform/media/ExportSession.h"
#include "platform/ui/HudView.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/editor/MainScreenUser.h"
#include "tests/editor/ShareFixture.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A black disc of `radius` in the middle of a white picture.
QImage disc(QSize size, int radius)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(size.width() / 2.0, size.height() / 2.0), radius, radius);
    return picture;
}

// The bounding box of the dark pixels of a picture.
QRect darkArea(const QImage &picture)
{
    QRect area;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qGray(picture.pixel(x, y)) < 128)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

} // namespace

// The Vine square shows a landscape or portrait clip uniformly scaled to fill it and centred,
// so shapes keep their proportions; what overflows the square is cut off.
TEST(VineShape, AWideOrTallClipKeepsItsCircleRoundInTheSquare)
{
    const struct {
        const char *name;
        QSize size;
    } clips[] = {{"landscape", {1280, 720}}, {"portrait", {720, 1280}}};
    MainScreenUser user;
    for (const auto &clip : clips) {
        SCOPED_TRACE(clip.name);
        ASSERT_TRUE(user.load(
            testsupport::pictureClip(QStringLiteral("disc-") + clip.name, disc(clip.size, 200))));
        ASSERT_TRUE(user.chooseShare(kVine));
        ASSERT_TRUE(testsupport::runEventsUntil(
            [&] {
                const auto session = user.screen->exportSession();
                return session && session->status() >= media::ExportSession::Status::Completed
                    && !ProgressHUD::sharedHUD()->isShown();
            },
            60000));
        const QImage frame = testsupport::firstFrame(user.screen->outmp4(), QSize(480, 480));
        ASSERT_FALSE(frame.isNull());
        const QRect circle = darkArea(frame);
        ASSERT_FALSE(circle.isEmpty());
        EXPECT_NEAR(double(circle.width()) / circle.height(), 1.0, 0.02)
            << circle.width() << " x " << circle.height();
        // Scaled by the square's side over the clip's shorter side, and still in the middle.
        EXPECT_NEAR(circle.height(), 400 * 480 / 720.0, 4);
        EXPECT_NEAR(circle.center().x(), 240, 2);
        EXPECT_NEAR(circle.center().y(), 240, 2);
    }
}
