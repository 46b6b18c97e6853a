/*
 * Builds and drives the photo crop screen: a crop surface filling the root widget, a bottom
 * toolbar and a hidden ratio bar stacked just above it, all laid out again by an event filter
 * whenever the root is resized. Each setter stores its value in a member and forwards it only once
 * the crop view exists, and viewDidAppear replays the stored ratio and rectangle, so they may be
 * set before the view loads. Ratio picks from the bar or from a sheet all go through
 * setFix_aspect. The size button opens a ResizeViewController; its OK, like "Choose", ends in
 * finishCropping, which crops under a HUD and hands the picture to the delegate, while "Cancel"
 * only tells the delegate.
 */
#include "canvas/RWCropViewController.h"

#include "canvas/RWCropView.h"
#include "canvas/ResizeViewController.h"
#include "canvas/UIImageRWCrop.h"
#include "editor/QKTabBar.h"
#include "editor/RWCropViewControllerDelegate.h"
#include "editor/WorkUnderHUD.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/StringTable.h"
#include "platform/ui/BackgroundColor.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageNamed.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Toolbar.h"
#include "shared/CropRectRules.h"
#include "shared/GXPopupViewController.h"
#include "shared/RatioChoice.h"

#include <QEvent>
#include <QPointer>
#include <memory>

namespace {

// Height of the ratio bar in pixels; layoutBars puts its bottom edge on the toolbar's top edge.
constexpr int kRatioBarHeight = 70;

// The ratio bar: icons only, the ratio of each tag as width / height (0: free).
const QKItemInfo kCropRatioItems[] = {
    {"Free", "free@2x.png", 0},
    {"1:1", "N1_1.png", 1},
    {"3:2", "N3_2.png", 2},
    {"2:3", "N2_3.png", 3},
    {"4:3", "N4_3.png", 4},
    {"3:4", "N3_4.png", 5},
    {"16:9", "N16_9.png", 6},
    {"9:16", "N9_16.png", 7},
    {"2:1", "N2_1.png", 8},
    {"1:2", "N1_2.png", 9},
};
// kCropRatios is indexed by an item's tag, so its order must follow kCropRatioItems; tag 6
// ("16:9") gives 16/9, about 1.78, and tag 0 means free.
constexpr int kCropRatioCount = int(std::size(kCropRatioItems));
constexpr float kCropRatios[kCropRatioCount]
    = {0, 1, 1.5f, 2.0f / 3, 4.0f / 3, 0.75f, 16.0f / 9, 0.5625f, 2, 0.5f};

// The fixed ratios a sheet of ratios offers after its free entry.
constexpr float kSheetRatios[] = {1, 1.5f, 0.6f, 4.0f / 3, 2.0f / 3, 5.0f / 7, 0.8f, 16.0f / 9};

// Writes a rectangle as {{x, y}, {w, h}} for the console log; QRect(0, 0, 320, 480) gives "{{0,
// 0}, {320, 480}}".
QString rectText(const QRect &r)
{
    return QStringLiteral("{{%1, %2}, {%3, %4}}")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

} // namespace

RWCropViewController::RWCropViewController(QObject *parent)
    : ui::ViewController(parent)
{
}

RWCropViewController::~RWCropViewController() = default;

RWCropView *RWCropViewController::cropView() const
{
    return m_cropView;
}

QKTabBar *RWCropViewController::ratioBar() const
{
    return m_ratioBar;
}

ui::Toolbar *RWCropViewController::toolbar() const
{
    return m_toolbar;
}

ResizeViewController *RWCropViewController::sizeDialog() const
{
    return mController;
}

void RWCropViewController::loadView()
{
    // The root starts at a 10 by 10 placeholder size; the crop view is made at that size and gets
    // the real size from layoutBars once the container resizes the root.
    auto *root = new QWidget;
    root->setGeometry(0, 0, 10, 10);
    ui::setBackgroundColor(root, Qt::white);
    setView(root);
    m_cropView = new RWCropView(core::Rect(0, 0, root->width(), root->height()), root);
    // The crop surface and the bars follow whatever size the container gives the screen.
    root->installEventFilter(this);
}

void RWCropViewController::viewDidLoad()
{
    QWidget *root = view();
    if (ui::NavigationController *navigation = navigationController()) {
        navigation->navigationBar()->setTranslucent(false);
        navigation->setNavigationBarHidden(false, false);
    }
    setTitle(core::localizedString(QStringLiteral("Photos")));
    // A screen pushed over this one offers "Cancel" to come back.
    navigationItem()->setBackBarButtonItem(
        new ui::BarButtonItem(core::localizedString(QStringLiteral("Cancel"))));
    // The navigation bar's size button opens the output-size dialog through resize().
    auto *sizeItem = new ui::BarButtonItem(
        ui::imageNamed(QStringLiteral("resize")), ui::BarButtonItem::Style::Bordered);
    connect(sizeItem, &ui::BarButtonItem::triggered, this, &RWCropViewController::resize);
    navigationItem()->setRightBarButtonItem(sizeItem);

    m_toolbar = new ui::Toolbar(root);
    m_toolbar->setTintColor(ui::palette::darkRed());
    QFont font = m_toolbar->font();
    font.setItalic(true);
    font.setPixelSize(16);
    m_toolbar->setItemFont(font);
    // Each entry pairs a title key with its slot; a flexible space goes before every item but
    // Cancel, which leaves Cancel at the left edge and Choose at the right.
    const std::pair<const char *, void (RWCropViewController::*)()> items[] = {
        {"Cancel", &RWCropViewController::cancel}, {"Constrains", &RWCropViewController::constrain},
        {"Choose", &RWCropViewController::done}};
    for (const auto &[title, action] : items) {
        if (action != &RWCropViewController::cancel)
            m_toolbar->addFlexibleSpace();
        auto *item = new ui::BarButtonItem(
            core::localizedString(QString::fromLatin1(title)), ui::BarButtonItem::Style::Bordered);
        connect(item, &ui::BarButtonItem::triggered, this, action);
        m_toolbar->addItem(item);
    }

    // Hands over whatever image setImage stored before the view existed; later setImage calls
    // reach the crop view directly.
    m_cropView->setImage(m_image);
    core::consoleLog(QStringLiteral("RECT %1").arg(rectText(root->rect())));

    // The bar spans the root's full width and stays hidden until "Constrains"; the crop view gets
    // a pointer to it so that a touch on a handle or on the photo can hide it again.
    m_ratioBar = new QKTabBar(QRect(0, 0, root->width(), kRatioBarHeight), root);
    ui::setBackgroundColor(m_ratioBar, QColor::fromRgbF(0.5, 0.5, 0.5, 0.6));
    m_ratioBar->setMargin_imagesize_type(core::Rect(10, 5, 0, 0), core::Size{60, 60}, 2);
    m_ratioBar->setItems2_itemNum(kCropRatioItems, kCropRatioCount);
    m_ratioBar->delegate2 = this;
    m_ratioBar->selectItem(0);
    m_cropView->tabBar = m_ratioBar;
    m_ratioBar->hide();
    // Run once here because the root may already have its final size, in which case no later
    // resize would place the bars.
    layoutBars();
}

// Gives the crop view the whole root, pins the toolbar to the bottom, and stacks the ratio bar on
// top of the toolbar; with a 480-pixel-high root the ratio bar's top sits at 480 - 70 -
// Toolbar::kHeight.
void RWCropViewController::layoutBars()
{
    QWidget *root = view();
    const int w = root->width();
    const int h = root->height();
    m_cropView->setGeometry(root->rect());
    m_toolbar->setGeometry(0, h - ui::Toolbar::kHeight, w, ui::Toolbar::kHeight);
    m_ratioBar->setGeometry(0, h - kRatioBarHeight - ui::Toolbar::kHeight, w, kRatioBarHeight);
}

bool RWCropViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The m_toolbar check covers resizes that arrive after loadView but before viewDidLoad has
    // made the bars that layoutBars uses.
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize && m_toolbar)
        layoutBars();
    return ui::ViewController::eventFilter(watched, event);
}

// Replays the stored state onto the crop view: the ratio first, then at most one of the two
// rectangles, since each rectangle setter empties the other. Keeping the ratio is then switched
// off whatever was set before.
void RWCropViewController::viewDidAppear(bool)
{
    core::consoleLog(QStringLiteral("RECT %1").arg(rectText(view()->rect())));
    layoutBars();
    if (m_cropAspectRatio != 0)
        setCropAspectRatio(m_cropAspectRatio);
    if (!m_cropRect.isEmpty())
        setCropRect(m_cropRect);
    if (!m_imageCropRect.isEmpty())
        setImageCropRect(m_imageCropRect);
    setKeepingCropAspectRatio(false);
}

void RWCropViewController::setImage(const UIImage &image)
{
    m_image = image;
    if (m_cropView)
        m_cropView->setImage(image);
}

void RWCropViewController::setKeepingCropAspectRatio(bool keeping)
{
    m_keepingCropAspectRatio = keeping;
    if (m_cropView)
        m_cropView->setKeepingCropAspectRatio(keeping);
}

void RWCropViewController::setCropAspectRatio(double ratio)
{
    m_cropAspectRatio = ratio;
    if (m_cropView)
        m_cropView->setCropAspectRatio(ratio);
}

// The rectangle is taken relative to the crop view's current crop area: its origin is an offset,
// and its size can only shrink that area. Current (10, 20, 300, 200) with rect (5, 5, 100, 400)
// gives (15, 25, 100, 200).
void RWCropViewController::setCropRect(const core::Rect &rect)
{
    m_cropRect = rect;
    m_imageCropRect = core::Rect();
    if (!m_cropView)
        return;
    const core::Rect current = m_cropView->cropRect();
    m_cropView->setCropRect(core::Rect(current.x() + rect.x(), current.y() + rect.y(),
        std::min(float(current.width()), float(rect.width())),
        std::min(float(current.height()), float(rect.height()))));
}

// Empties m_cropRect so that viewDidAppear replays only this rectangle.
void RWCropViewController::setImageCropRect(const core::Rect &rect)
{
    m_imageCropRect = rect;
    m_cropRect = core::Rect();
    if (m_cropView)
        m_cropView->setImageCropRect(rect);
}

// With no delegate the tap does nothing and the screen stays as it is.
void RWCropViewController::cancel()
{
    if (m_delegate)
        m_delegate->cropViewControllerDidCancel(this);
}

void RWCropViewController::done()
{
    finishCropping();
}

// The crop job is taken from the crop view on the calling thread before the HUD starts. The shared
// QImage carries the result from the work callback to the completion callback, and the QPointer
// lets the completion skip the delegate if this controller was destroyed in the meantime. When
// there is a navigation controller, the HUD covers its view, navigation bar included.
void RWCropViewController::finishCropping()
{
    if (!m_delegate)
        return;
    // Turning and scaling a large photo takes the best part of a second: the screen shows that
    // it is busy meanwhile, and the HUD over it takes a second tap on Choose.
    const std::function<UIImage()> crop = m_cropView->croppingJob();
    auto cropped = std::make_shared<QImage>();
    QPointer<RWCropViewController> self(this);
    ui::NavigationController *navigation = navigationController();
    runWorkUnderHUD(
        navigation ? navigation->view() : view(), [cropped, crop] { *cropped = crop().bitmap(); },
        [self, cropped] {
            if (self && self->m_delegate)
                self->m_delegate->cropViewController_didFinishCroppingImage(self, *cropped);
        });
}

// Shows the ratio bar and raises it above its siblings so that it sits on top of the crop surface.
void RWCropViewController::constrain()
{
    m_ratioBar->show();
    m_ratioBar->raise();
}

// ptr is the tag of the tapped item: 0 frees the crop, 1 to 9 fix the ratio from kCropRatios, and
// any other tag is ignored. Tapping "3:2" (tag 2) calls setFix_aspect(1, 1.5). The return value is
// always 0.
int RWCropViewController::barButtonClicked_ptr_index(QKTabBar *, int64_t ptr, int)
{
    core::consoleLog(QStringLiteral("aaaa"));
    if (ptr == 0)
        setFix_aspect(0, 0);
    else if (ptr >= 1 && ptr < kCropRatioCount)
        setFix_aspect(1, kCropRatios[ptr]);
    return 0;
}

// Index 0 frees the crop; indexes outside 0 to 8 are ignored.
void RWCropViewController::actionSheet_clickedButtonAtIndex(int index)
{
    if (index == 0)
        setFix_aspect(0, 0);
    else if (index >= 1 && index <= int(std::size(kSheetRatios)))
        setFix_aspect(1, kSheetRatios[index - 1]);
}

// Works in the photo's own size, taken from m_image, not the crop view's. Any fix other than 0 or
// 1 does nothing, and the crop view must exist because it is used without a check.
void RWCropViewController::setFix_aspect(int fix, float aspect)
{
    const core::Size photo = m_image.size();
    const double w = photo.width;
    const double h = photo.height;
    if (fix == 0) {
        m_cropView->setImageCropRect(core::Rect(0, 0, w, h));
        setKeepingCropAspectRatio(false);
        return;
    }
    if (fix != 1)
        return;
    // The ratio goes to the crop view before the rectangle is set, and keeping is switched on, so
    // the crop view holds to it from then on.
    m_cropView->setCropAspectRatio(aspect);
    setKeepingCropAspectRatio(true);
    const core::Rect whole(0, 0, w, h);
    const core::Rect centred = centredIn(whole, largestOfRatio(whole, RatioPair{aspect, 1}));
    m_cropView->setImageCropRect(centred);
    const core::Rect now = m_cropView->zoomedCropRect();
    core::consoleLog(QStringLiteral("rc(%1,%2,%3,%4)")
                         .arg(now.x(), 0, 'f', 6)
                         .arg(now.y(), 0, 'f', 6)
                         .arg(now.width(), 0, 'f', 6)
                         .arg(now.height(), 0, 'f', 6));
}

// Only one dialog lives at a time: the last one is deleted before a new one, parented to this
// controller, is made. The dialog starts from the current keeping flag, ratio, forced flag and the
// zoomed crop size rounded to whole pixels; the size passes through capLongSide unless a size is
// being forced.
void RWCropViewController::resize()
{
    delete mController;
    mController = new ResizeViewController(this);
    mController->keepaspect = m_keepingCropAspectRatio ? 1 : 0;
    mController->aspect = float(m_cropView->cropAspectRatio());
    mController->forcewh = m_cropView->forcewh;
    const core::Rect zoomed = m_cropView->zoomedCropRect();
    QSize size(int(nearest(zoomed.width())), int(nearest(zoomed.height())));
    if (!m_cropView->forcewh)
        size = capLongSide(size);
    mController->width = size.width();
    mController->height = size.height();
    mController->delegate = this;
    GXPopupViewController::presentPopupViewController_animationType(
        this, mController, GXPopupViewController::Fade);
}

// The popup is dismissed for both answers. On OK the dialog's forced flag and sides are copied
// into the crop view first, so the crop that follows uses them; this is the same crop path as
// "Choose".
void RWCropViewController::didFinish(bool ok)
{
    GXPopupViewController::dismissPopupViewControllerWithanimationType(
        this, GXPopupViewController::Fade);
    if (!ok || !mController)
        return;
    m_cropView->forcewh = mController->forcewh;
    m_cropView->forcew = mController->width;
    m_cropView->forceh = mController->height;
    finishCropping();
}

#include "moc_RWCropViewController.cpp"
