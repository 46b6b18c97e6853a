#include "editor/AppDelegate.h"
#include "editor/CaptureViewController.h"
#include "platform/core/Paths.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/RatingPrompt.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("old");
}

// The app as it starts, with files of an earlier run in its temporary folder and a link out of
// it that emptying must not follow.
class AppLaunchTest : public ::testing::Test {
protected:
    AppLaunchTest()
    {
        const QDir tmp(core::temporaryDirectory());
        writeFile(tmp.filePath("out_2026-01-01-10-00-00.mp4"));
        writeFile(tmp.filePath("output.jpg"));
        outside = outsideFolder.filePath("keep.txt");
        writeFile(outside);
        QFile::link(outsideFolder.path(), tmp.filePath("link"));
        ui::RatingPrompt::shared().setUrlOpener([](const QUrl &) { return false; });
        delegate.application_didFinishLaunchingWithOptions(qApp, {});
    }

    QTemporaryDir outsideFolder;
    QString outside;
    AppDelegate delegate;
};

} // namespace

TEST_F(AppLaunchTest, EmptiesTheTemporaryFolderAndShowsTheMainScreen)
{
    const QDir tmp(core::temporaryDirectory());
    EXPECT_TRUE(tmp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());
    EXPECT_TRUE(QFile::exists(outside)) << "emptying followed a link out of the folder";
    ASSERT_NE(delegate.window(), nullptr);
    EXPECT_TRUE(delegate.window()->isVisible());
    EXPECT_EQ(delegate.window()->rootViewController(), delegate.mainViewController());
    EXPECT_GE(core::UserDefaults::standard().integerForKey("RatingPromptUseCount"), 1);
}

TEST_F(AppLaunchTest, MainScreenFramesOnAPhone)
{
    CaptureViewController *screen = delegate.mainViewController();
    EXPECT_EQ(screen->bar()->geometry(), QRect(0, 0, 375, 44));
    EXPECT_EQ(QRectF(screen->tabbar()->geometry()).center(), QPointF(187.5, 627));
    EXPECT_EQ(screen->tabbar()->itemnum, 11);
    EXPECT_FALSE(screen->undobtn()->isEnabled());
    EXPECT_FALSE(screen->redobtn()->isEnabled());
    EXPECT_EQ(screen->cmd()->prc, core::Rect(0, 98, 375, 479));
    EXPECT_TRUE(screen->sliderStrip()->isHidden());
}

TEST_F(AppLaunchTest, TheFirstAdLiftsTheLayoutOnceOnly)
{
    CaptureViewController *screen = delegate.mainViewController();
    auto *banner = new QWidget(screen->view());
    banner->setGeometry(0, 667, 320, 50);
    screen->oncreateads(banner);
    screen->onshowads(banner);
    EXPECT_EQ(screen->showads(), 1);
    EXPECT_EQ(QRectF(screen->tabbar()->geometry()).center(), QPointF(187.5, 577));
    EXPECT_EQ(banner->geometry(), QRect(27, 617, 320, 50));
    EXPECT_EQ(screen->cmd()->prc, core::Rect(0, 98, 375, 429));
    screen->onshowads(banner);
    EXPECT_EQ(QRectF(screen->tabbar()->geometry()).center(), QPointF(187.5, 577));
    EXPECT_EQ(screen->cmd()->prc, core::Rect(0, 98, 375, 429));
}

TEST_F(AppLaunchTest, NoUrlIsHandled)
{
    EXPECT_FALSE(delegate.application_openURL_sourceApplication_annotation(
        qApp, QUrl("reelhue://anything"), "com.example.other", {}));
}
