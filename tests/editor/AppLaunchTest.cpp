/*
 * Launches the app delegate as the app starts and checks what results. The temporary folder must
 * be emptied without following a link out of it, and the main screen must be shown in the window.
 * The capture screen's layout is checked on a 375-wide phone and on a narrower one, including how
 * the first ad banner lifts the layout. The rating prompt's URL opener is replaced before every
 * launch, so no link is opened. A last test injects a promotion starter through
 * MainScreenFactories and checks it runs once, after the shared GL context exists and before the
 * main screen does.
 */
#include "editor/AppDelegate.h"
#include "editor/CaptureViewController.h"
#include "engine/SharedGlContext.h"
#include "platform/core/Paths.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Device.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/RatingPrompt.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// ASSERT in a void helper returns only from the helper, so the caller goes on even when a file
// could not be written.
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
    // The stale files and the link are made before launching, because launching is what empties
    // the folder. Each test then starts from a finished launch.
    AppLaunchTest()
    {
        const QDir tmp(core::temporaryDirectory());
        writeFile(tmp.filePath("out_2026-01-01-10-00-00.mp4"));
        writeFile(tmp.filePath("output.jpg"));
        outside = outsideFolder.filePath("keep.txt");
        writeFile(outside);
        // A link to a folder outside the temporary one. Emptying must remove the link but leave
        // keep.txt in place.
        QFile::link(outsideFolder.path(), tmp.filePath("link"));
        // Any URL the rating prompt tries to open is refused.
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
    // QDir::System is included, so links and special files would also count as left over.
    EXPECT_TRUE(tmp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());
    EXPECT_TRUE(QFile::exists(outside)) << "emptying followed a link out of the folder";
    ASSERT_NE(delegate.window(), nullptr);
    EXPECT_TRUE(delegate.window()->isVisible());
    EXPECT_EQ(delegate.window()->rootViewController(), delegate.mainViewController());
    // The launch counts as one use for the rating prompt.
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
    EXPECT_EQ(screen->sc()->geometry(), QRect(0, 44, 375, 44));
    EXPECT_EQ(screen->vview()->geometry(), QRect(0, 98, 375, 479));
    EXPECT_TRUE(screen->vview()->isVisible());
    EXPECT_TRUE(screen->previewGPU()->isHidden());

    // The GL view fills the paused player view, under its play badge and at its pixel size.
    ORVGLView *glView = screen->glView();
    ASSERT_NE(glView, nullptr);
    EXPECT_EQ(glView->parentWidget(), screen->vview());
    EXPECT_EQ(glView->geometry(), QRect(0, 0, 375, 479));
    EXPECT_TRUE(glView->isVisible());
    const QObjectList &stack = screen->vview()->children();
    // Child order is stacking order: the GL view must sit above the player's layer and below its
    // play badge.
    EXPECT_LT(stack.indexOf(glView), stack.indexOf(screen->vview()->imagePlay));
    EXPECT_GT(stack.indexOf(glView), stack.indexOf(screen->vview()->layer()));
    EXPECT_EQ(glView->modelbackground(), QColor::fromRgbF(0.3f, 0.3f, 0.3f));
    // Waits until the player has shown a frame before the presented image's size is checked.
    EXPECT_TRUE(testsupport::runEventsUntil(
        [&] { return screen->vview()->player()->framesShown() > 0; }, testsupport::kFrameWaitMs));
    // Checked in device pixels: the 375x479 view scaled by the content scale factor.
    EXPECT_EQ(glView->presentedImage().size(), QSize(375, 479) * glView->contentScaleFactor());
}

TEST_F(AppLaunchTest, TheFirstAdLiftsTheLayoutOnceOnly)
{
    CaptureViewController *screen = delegate.mainViewController();
    // A 320x50 banner placed at y 667.
    auto *banner = new QWidget(screen->view());
    banner->setGeometry(0, 667, 320, 50);
    screen->oncreateads(banner);
    screen->onshowads(banner);
    EXPECT_EQ(screen->showads(), 1);
    EXPECT_EQ(QRectF(screen->tabbar()->geometry()).center(), QPointF(187.5, 577));
    // Centred across 375: (375 - 320) / 2 truncates to 27, and raised by its height of 50 from 667
    // to 617. The tab bar centre moves up by the same 50, and the player and GL view lose 50 of
    // their height.
    EXPECT_EQ(banner->geometry(), QRect(27, 617, 320, 50));
    EXPECT_EQ(screen->cmd()->prc, core::Rect(0, 98, 375, 429));
    EXPECT_EQ(screen->vview()->geometry(), QRect(0, 98, 375, 429));
    EXPECT_EQ(screen->glView()->geometry(), QRect(0, 0, 375, 429));
    EXPECT_EQ(screen->glView()->presentedImage().size(),
        QSize(375, 429) * screen->glView()->contentScaleFactor());
    // Showing a second time must not lift anything again.
    screen->onshowads(banner);
    EXPECT_EQ(QRectF(screen->tabbar()->geometry()).center(), QPointF(187.5, 577));
    EXPECT_EQ(screen->cmd()->prc, core::Rect(0, 98, 375, 429));
    EXPECT_EQ(screen->vview()->geometry(), QRect(0, 98, 375, 429));
}

TEST(AppLaunchOnANarrowPhone, ThePlayerAndItsGlViewTakeTheFullWidth)
{
    // The device is process-wide: put back whatever the other tests run with.
    struct DeviceGuard {
        ui::Device before = ui::Device::current();
        ~DeviceGuard() { ui::Device::setCurrent(before); }
    } guard;
    const std::optional<ui::Device> narrow = ui::Device::named(QStringLiteral("phone-568"));
    ASSERT_TRUE(narrow);
    ui::Device::setCurrent(*narrow);
    ui::RatingPrompt::shared().setUrlOpener([](const QUrl &) { return false; });
    AppDelegate delegate;
    delegate.application_didFinishLaunchingWithOptions(qApp, {});
    CaptureViewController *screen = delegate.mainViewController();
    EXPECT_EQ(screen->vview()->geometry(), QRect(0, 98, 320, 380));
    EXPECT_EQ(screen->glView()->geometry(), QRect(0, 0, 320, 380));
    EXPECT_EQ(screen->sc()->geometry(), QRect(0, 44, 320, 44));
    EXPECT_EQ(QRectF(screen->tabbar()->geometry()).center(), QPointF(160, 528));
}

TEST_F(AppLaunchTest, NoUrlIsHandled)
{
    // The delegate declines any URL it is given.
    EXPECT_FALSE(delegate.application_openURL_sourceApplication_annotation(
        qApp, QUrl("reelhue://anything"), "com.example.other", {}));
}

TEST(AppLaunchSteps, PromotionsStartOnceBetweenTheGlContextAndTheMainScreen)
{
    ui::RatingPrompt::shared().setUrlOpener([](const QUrl &) { return false; });
    MainScreenFactories factories;
    int starts = 0;
    std::shared_ptr<gl::GlContext> contextSeen;
    // Starts true, so the check below fails if startPromotions never runs.
    bool screenSeen = true;
    AppDelegate *running = nullptr;
    factories.startPromotions = [&] {
        ++starts;
        contextSeen = sharedGlContext();
        screenSeen = running->mainViewController() != nullptr;
    };
    AppDelegate delegate(factories);
    // Set once the delegate exists, so the callback can query it during launch.
    running = &delegate;
    delegate.application_didFinishLaunchingWithOptions(qApp, {});
    EXPECT_EQ(starts, 1);
    // The context of this launch: the launch replaces the one before it.
    EXPECT_NE(contextSeen, nullptr);
    // Must be the context current after this launch, not one left over from an earlier launch.
    EXPECT_EQ(contextSeen, sharedGlContext());
    // The main screen did not yet exist when promotions started.
    EXPECT_FALSE(screenSeen);
    EXPECT_NE(delegate.mainViewController(), nullptr);
}
