#include "engine/OverCache.h"
#include "platform/core/UserDefaults.h"
#include "platform/media/ExportSession.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/editor/ShareFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Red on the left, blue on the right, as a clip of exactly one second.
QString halvesForOneSecond()
{
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QPainter(&picture).fillRect(0, 0, 80, 120, Qt::red);
    return testsupport::pictureClip(QStringLiteral("halves"), picture, 1);
}

} // namespace

TEST_F(ShareTest, VineExportsASquareOfAtMostSixSecondsWithAPoster)
{
    // The square and its poster are 480 x 480 at every quality: the quality sets the
    // compression only.
    struct Case {
        QString clip;
        double seconds;
        int quality; // 0 high, 1 medium, 2 low
    } cases[] = {{testsupport::barsWithTone(), 6.0, 2}, {testsupport::shortClip(), 0.5, 1},
        {halvesForOneSecond(), 1.0, 0}};
    const QString poster = QDir(temporary()).filePath("output.jpg");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quality);
        core::UserDefaults::standard().setInteger(QStringLiteral("dim1"), c.quality);
        load(c.clip);
        ASSERT_TRUE(testsupport::runEventsUntil(
            [] { return !OverCache::sharedCache()->getImage().isNull(); }, 20000));
        const QSize playSize = OverCache::sharedCache()->getImage().size();
        QFile::remove(poster);
        choose(kVine);
        ASSERT_TRUE(exportEnded());
        const QJsonObject probe = testsupport::probe(screen->outmp4());
        const QJsonObject video = probe["streams"].toArray()[0].toObject();
        EXPECT_EQ(video["width"].toInt(), 480);
        EXPECT_EQ(video["height"].toInt(), 480);
        EXPECT_NEAR(probe["format"].toObject()["duration"].toString().toDouble(), c.seconds, 0.1);
        const QImage jpeg(poster, "JPEG");
        ASSERT_FALSE(jpeg.isNull()) << c.clip.toStdString();
        EXPECT_EQ(jpeg.size(), QSize(480, 480));
        // The post form opens with the square export and its poster.
        EXPECT_EQ(vineForms, (QList<QPair<QString, QString>>{{screen->outmp4(), poster}}));
        vineForms.clear();
        // The player shows the video at its own size again, not the square export.
        // The player's frames are back in the frame cache: at the play size, not squeezed.
        EXPECT_TRUE(testsupport::runEventsUntil(
            [&] {
                const QImage still = OverCache::sharedCache()->getImage();
                return still.size() == playSize
                    && still.pixelColor(2, 2) != still.pixelColor(still.width() - 3, 2);
            },
            20000));
    }
}

TEST_F(ShareTest, VineWithoutItsPosterSaysSoAndOpensNoPostForm)
{
    // A folder stands where the poster goes, so the poster cannot be written.
    const QDir folder(temporary());
    ASSERT_TRUE(folder.mkpath(QStringLiteral("output.jpg")));
    choose(kVine);
    ASSERT_TRUE(exportEnded());
    EXPECT_EQ(screen->exportSession()->status(), media::ExportSession::Status::Completed);
    EXPECT_EQ(alertText(), "Video | Cannot export video, the export failed. | OK");
    EXPECT_TRUE(vineForms.isEmpty());
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("output.jpg"))).isDir());
}
