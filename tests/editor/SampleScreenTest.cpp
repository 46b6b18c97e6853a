/*
 * Builds a sample main screen and renders it to an image for the screenshot folder. The screen has
 * a dark navigation bar with undo and redo in its title view, share and camera buttons, and the
 * item bar with its entries, with an alert faded in on top. The test then samples pixels of the
 * captured image: the dimmed bar, the bright icons in the item bar's band, and the light alert
 * card in the middle.
 */
#include "editor/MainItemBar.h"
#include "editor/QKTabBar.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Alpha.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageNamed.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Palette.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ViewController.h"

#include <QDir>
#include <QPixmap>
#include <gtest/gtest.h>

#include "tests/Screenshots.h"
#include "tests/TestSupport.h"

namespace {

// A widget paints its palette's Window colour only when auto-fill is on, so both settings are
// needed here.
void paintBackground(QWidget *widget, const QColor &color)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

// The main screen's frame as the editor lays it out: a dark bar with undo and redo in its
// title view, share on the right and the camera on the left, and the item bar near the foot.
class SampleScreen : public ui::ViewController {
protected:
    void viewDidLoad() override
    {
        QWidget *root = view();
        const int width = root->width();
        const int height = root->height();
        paintBackground(root, Qt::black);

        auto *bar = new ui::NavigationBar(root);
        bar->setGeometry(0, 0, width, ui::NavigationBar::kHeight);
        bar->setBarStyle(ui::NavigationBar::Style::Black);
        bar->setBarTintColor(ui::palette::grey(0.2));
        bar->setTintColor(Qt::white);
        bar->setTranslucent(false);
        bar->setShadowHidden(true);
        auto *item = new ui::NavigationItem;
        auto *titleView = new QWidget;
        // The title view is 100 wide. Undo sits at x 0 and redo at x 60, each 40 wide, which
        // leaves a 20-point gap between them.
        titleView->resize(100, 40);
        for (const auto &[x, icon] : {std::pair{0, "undo.png"}, std::pair{60, "redo.png"}}) {
            auto *button = new ui::Button(titleView);
            button->setGeometry(x, 0, 40, 40);
            button->setImage(ui::imageNamed(QString::fromLatin1(icon)));
        }
        item->setTitleView(titleView);
        item->setRightBarButtonItem(new ui::BarButtonItem(ui::imageNamed("share.png")));
        item->setLeftBarButtonItem(new ui::BarButtonItem(ui::imageNamed("camera_icon.png")));
        bar->pushNavigationItem(item, false);

        // The item bar is 80 tall and starts 124 above the foot of the view, so it covers the band
        // from height - 124 to height - 44. The test below scans exactly that band.
        tabbar = new QKTabBar(QRect(0, height - 124, width, 80), root);
        tabbar->setMargin_imagesize_type(core::Rect(10, 15, 10, 9), {30, 30}, 7);
        paintBackground(tabbar, ui::palette::grey(0.2));
        tabbar->setTextColor(Qt::white);
        tabbar->setItems2_itemNum(mainItemBarEntries().data(), int(mainItemBarEntries().size()));
    }

public:
    // Public so the test can check the item count and the first button after the screen has
    // loaded.
    QKTabBar *tabbar = nullptr;
};

} // namespace

TEST(SampleScreen, RendersBarsItemBarAndAlertToAPicture)
{
    // Every image depends on generated icon files, so the test stops here with a clear message
    // when they are missing.
    ASSERT_FALSE(ui::imageNamed("color.png").isNull()) << "the generated icons are missing";
    ui::PhoneWindow window;
    auto *screen = new SampleScreen;
    window.setRootViewController(screen);
    window.makeKeyAndVisible();
    auto *alert = new ui::AlertView(
        QStringLiteral("Video"), QStringLiteral("Cannot export video, the storage is not enough."));
    alert->addButton(QStringLiteral("OK"));
    alert->show();
    // The shot is taken only after the alert's fade-in is complete, so it holds the fully dimmed
    // screen.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return ui::alpha(alert) == 1; })) << "faded in";

    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString path =
        QDir(testsupport::screenshotFolder()).filePath(QStringLiteral("sample-screen.png"));
    ASSERT_TRUE(shot.save(path)) << path.toStdString();
    // The capture has the 375 by 667 window size scaled by its device pixel ratio.
    EXPECT_EQ(shot.size(), QSize(375, 667) * shot.devicePixelRatio());

    // The dimmed navigation bar (grey 0.2 under the alert's 40 % black) at its far left.
    const QColor bar = shot.pixelColor(4, 40);
    // Worked value: grey 0.2 is 51, and 40 % black leaves 51 × 0.6 = 30.6, which gives about 31.
    // The tolerance allows for rounding.
    EXPECT_NEAR(bar.red(), 31, 3);
    // The item bar holds its eleven entries and shows the first ones with white icons.
    EXPECT_EQ(screen->tabbar->itemnum, 11);
    ASSERT_NE(screen->tabbar->buttonForItem(0), nullptr);
    int brightInBar = 0;
    // Counts pixels brighter than a gray of 120 across the full width of the item bar's band, from
    // y 543 up to but not including 623.
    for (int y = 667 - 124; y < 667 - 44; ++y) {
        for (int x = 0; x < 375; ++x)
            brightInBar += qGray(shot.pixel(x, y)) > 120 ? 1 : 0;
    }
    EXPECT_GT(brightInBar, 100);
    // The alert's light card sits in the middle.
    EXPECT_GT(qGray(shot.pixel(60, 350)), 200);
}
