/*
 * Builds the main screen's views and lays them out, and switches between browsing and the
 * tool-open state. viewDidLoad creates every view in order, then reads places them through
 * CaptureLayout for the current banner state; reads runs again when the banner appears or is
 * removed. The layout state is shared across m_showads, m_tabbarDrop, m_editing and
 * m_spareButtonsShown: swapMenuViewWithEditting and hideBan set the last three, and
 * showSpareControls turns them into visibility. The GL view is hooked to the shared OverCache so
 * it redraws after each rendered frame, and the destructor removes that hook.
 */
#include "editor/CaptureViewController.h"

#include "editor/CaptureLayout.h"
#include "editor/DubFlow.h"
#include "editor/MainItemBar.h"
#include "editor/PlaybackFlow.h"
#include "editor/QKTabBar.h"
#include "editor/SideFlow.h"
#include "editor/VideoToolBase.h"
#include "engine/OverCache.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/Paths.h"
#include "platform/core/QtGeometry.h"
#include "platform/core/StringTable.h"
#include "platform/gpu/ImageView.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BackgroundColor.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageNamed.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Palette.h"
#include "platform/ui/ValueTrackingSlider.h"

#include <QDir>
#include <QLabel>

namespace {

core::Size screenSize()
{
    return ui::Device::current().bounds;
}

QColor grey(double white)
{
    return ui::palette::grey(white);
}

} // namespace

CaptureViewController::CaptureViewController(MainScreenFactories factories, QObject *parent)
    : MainScreen(parent)
    , m_flows(*this, factories)
{
}

CaptureViewController::~CaptureViewController()
{
    // Removes the redraw hook that setupDraw registered with this screen as its owner key.
    OverCache::sharedCache()->forgetDrawHookOf(this);
}

void CaptureViewController::viewDidLoad()
{
    const core::Size screen = screenSize();
    QWidget *root = view();
    // The history must exist before reads runs, because reads writes its prc without a check.
    m_cmd = std::make_unique<EditCmdHistory>();
    m_flows.dubFlow().setOutwav(
        QDir(core::temporaryDirectory()).filePath(QStringLiteral("out.wav")));
    // The navigation bar is built first because later steps raise it and stack the preview image
    // under it.
    createNav();
    // The GL view waits in the root view until the player view exists to take it.
    m_glView = new ORVGLView(
        core::toQRect(CaptureLayout::initialGlView(screen)), ui::Device::current().scale, root);
    m_glView->setModelbackground(grey(0.3));
    // Registers the hook at the GL view's current pixel size; reads registers it again after each
    // resize.
    setupDraw();
    ui::setBackgroundColor(root, grey(0.3));

    // The bundled sample becomes the first source; goitem then returns the item that the player
    // view is built with.
    initdefault(core::resourcePath(QStringLiteral("sample.mp4")));
    const std::shared_ptr<VideoItem> item = goitem();

    m_vview
        = SLVideoView::initWithFrame3_contentUrl(CaptureLayout::initialSquare(screen), item, root);
    ui::setBackgroundColor(m_vview, grey(0.3));
    m_vview->delegate = this;

    m_previewGPU = new gpu::ImageView(root);
    m_previewGPU->setGeometry(core::toQRect(CaptureLayout::initialSquare(screen)));
    m_previewGPU->setBackgroundColor(grey(0.3));
    m_previewGPU->hide();

    // The still preview that overlay tools borrow; it waits below the scrubber until then.
    m_previewImg = new ui::ImageView(root);
    m_previewImg->setContentMode(ui::ImageView::ContentMode::AspectFit);
    m_previewImg->hide();

    m_sc = new VScrubber(root);
    m_sc->setGeometry(core::toQRect(CaptureLayout::scrubber(screen)));
    ui::setBackgroundColor(m_sc, Qt::black);
    m_flows.playbackFlow().followStripDrags();

    auto *marker = new ui::ImageView(ui::imageNamed(QStringLiteral("oback.png")), root);
    marker->setGeometry(core::toQRect(CaptureLayout::centreMarker(screen)));

    setUpSC();
    createItemBar(screen);
    createSliderStrip(screen);
    createTrimButton();
    createDubButton();
    createToolsButton();
    // Raised after the other root children exist, so the navigation bar stays above all of them.
    m_bar->raise();
    // The first layout runs with m_showads still 0, so no room is reserved for a banner.
    reads();
    initBand();

    // Below the overlay views (canvas and logo) and the play badge, so a paused player shows
    // the newest rendered frame under them as playback does; taps still reach the player view.
    m_glView->setParent(m_vview);
    m_glView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_glView->stackUnder(m_vview->topview);
    m_glView->show();
}

void CaptureViewController::setupDraw()
{
    // The hook can outlive the GL view; the guarded pointer makes a late call do nothing.
    QPointer<ORVGLView> glView(m_glView);
    OverCache::sharedCache()->doWhenDraw(
        [glView] {
            if (glView)
                glView->redraw();
        },
        m_glView->pixelSize(), this);
}

void CaptureViewController::createNav()
{
    auto *bar = new ui::NavigationBar(view());
    bar->setGeometry(core::toQRect(CaptureLayout::navigationBar(screenSize())));
    bar->setBarStyle(ui::NavigationBar::Style::Black);
    bar->setBarTintColor(grey(0.2));
    bar->setTintColor(Qt::white);
    bar->setTranslucent(false);
    bar->setShadowHidden(true);
    m_bar = bar;

    auto *item = new ui::NavigationItem;
    auto *titleView = new QWidget;
    titleView->setFixedSize(100, 40);
    // Each button is 40 points square and starts disabled; undo sits at x 0 and redo at x 60 in
    // the 100-point title view.
    auto makeButton = [titleView](const char *image, int x) {
        auto *button = new ui::Button(titleView);
        button->setGeometry(x, 0, 40, 40);
        button->setImage(ui::imageNamed(QString::fromLatin1(image)));
        button->setShowsTouchWhenHighlighted(true);
        button->setEnabled(false);
        return button;
    };
    m_undobtn = makeButton("undo.png", 0);
    m_redobtn = makeButton("redo.png", 60);
    connect(m_undobtn, &ui::Button::clicked, this, &CaptureViewController::undo);
    connect(m_redobtn, &ui::Button::clicked, this, &CaptureViewController::redo);
    item->setTitleView(titleView);
    auto *shareItem = new ui::BarButtonItem(ui::imageNamed(QStringLiteral("share.png")));
    connect(shareItem, &ui::BarButtonItem::triggered, this, &CaptureViewController::share);
    item->setRightBarButtonItem(shareItem);
    auto *importItem = new ui::BarButtonItem(ui::imageNamed(QStringLiteral("camera_icon.png")));
    connect(importItem, &ui::BarButtonItem::triggered, this, &CaptureViewController::open);
    item->setLeftBarButtonItem(importItem);
    bar->pushNavigationItem(item, false);
}

void CaptureViewController::createItemBar(core::Size screen)
{
    m_tabbar = new QKTabBar(core::toQRect(CaptureLayout::initialItemBar(screen)), view());
    m_tabbar->setMargin_imagesize_type(core::Rect(10, 15, 10, 9), core::Size{30, 30}, 7);
    ui::setBackgroundColor(m_tabbar, grey(0.2));
    m_tabbar->setTextColor(Qt::white);
    // The same static list supplies both the entry pointer and the count.
    m_tabbar->setItems2_itemNum(mainItemBarEntries().data(), int(mainItemBarEntries().size()));
    m_tabbar->delegate2 = this;
}

void CaptureViewController::createSliderStrip(core::Size screen)
{
    m_banner = new QWidget(view());
    m_banner->setGeometry(core::toQRect(CaptureLayout::initialSliderStrip(screen)));
    m_slider = new ui::ValueTrackingSlider(m_banner);
    // The slider runs from x 85 to 55 points short of the right edge; on a 375-point screen it is
    // 235 wide.
    m_slider->setGeometry(85, 0, int(screen.width) - 140, 30);
    // The value runs from -1 to 1 and starts in the middle.
    m_slider->setRange(-1, 1);
    m_slider->setValue(0);
    m_slider->setMaximumTrackColor(QColor(122, 122, 122));
    m_slider->setMinimumTrackColor(Qt::white);
    m_slider->setThumbImage(ui::imageNamed(QStringLiteral("ss.png")));
    m_label = new QLabel(m_banner);
    m_label->setGeometry(10, 0, 80, 30);
    m_label->setStyleSheet(QStringLiteral("color: white; font-size: 10pt"));
    // Stays hidden until showSpareControls decides, and it shows only while the spare buttons do
    // not.
    m_banner->hide();
}

ui::Button *CaptureViewController::makeSpareButton(const char *image, const QString &title)
{
    auto *button = new ui::Button(view());
    button->setImage(ui::imageNamed(QString::fromLatin1(image)));
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    // Icon above a small title, as on the item bar: side by side they do not fit in 50 points.
    button->setTitleUnderImage(true);
    QFont font = button->font();
    font.setPixelSize(kSpareTitlePixels);
    button->setTitleFont(font);
    button->setShowsTouchWhenHighlighted(true);
    // The buttons stand over the player, where a light picture would swallow the white icon
    // and title on smaller screens: a dark backing keeps them readable on any picture.
    button->setBackgroundColor(ui::palette::overPicture());
    button->setCornerRadius(kSpareCornerRadius);
    return button;
}

void CaptureViewController::createTrimButton()
{
    m_btn1 = makeSpareButton("trim.png", QStringLiteral("Trim"));
    connect(m_btn1, &ui::Button::clicked, this, &CaptureViewController::trim);
}

void CaptureViewController::createDubButton()
{
    m_btn2 = makeSpareButton("dub.png", QStringLiteral("Dub"));
    connect(m_btn2, &ui::Button::clicked, this, &CaptureViewController::ondub);
}

void CaptureViewController::createToolsButton()
{
    m_btn3 = makeSpareButton("tools.png", core::localizedString(QStringLiteral("Tools")));
    connect(m_btn3, &ui::Button::clicked, this, &CaptureViewController::tools);
}

void CaptureViewController::reads()
{
    const CaptureLayout layout = CaptureLayout::reads(screenSize(), m_showads);
    // The history's fitting rectangle follows the banner state, so play sizes shrink along with
    // the player.
    m_cmd->prc = layout.historyPrc;
    // Each view is checked because any of these QPointer members is null once its view has been
    // destroyed.
    if (m_vview)
        m_vview->setFrame(layout.player);
    if (m_glView) {
        m_glView->setGeometry(core::toQRect(layout.glView));
        // The buffer is rebuilt for the new size before the hook is registered again at that size.
        m_glView->reBuf();
        setupDraw(); // frames are read back for the view's new size
        m_glView->redraw();
    }
    if (m_sc)
        m_sc->setGeometry(core::toQRect(layout.scrubberFrame));
    if (m_previewGPU)
        m_previewGPU->setGeometry(core::toQRect(layout.previewGPU));
    retabbar();
    if (m_banner)
        m_banner->setGeometry(core::toQRect(layout.sliderStrip));
    // On a 375-point screen the buttons' x values are 275 for Trim, 325 for Dub and 225 for Tools.
    const std::pair<ui::Button *, core::Rect> spare[]
        = {{m_btn1, layout.btn1}, {m_btn2, layout.btn2}, {m_btn3, layout.btn3}};
    for (const auto &[button, frame] : spare) {
        if (button)
            button->setGeometry(core::toQRect(frame));
    }
}

void CaptureViewController::retabbar()
{
    if (!m_tabbar)
        return;
    m_tabbar->setGeometry(tabbarFrame());
}

QRect CaptureViewController::tabbarFrame() const
{
    const core::Point centre = CaptureLayout::tabbarCentre(screenSize(), m_showads);
    // Only the centre is computed; the bar keeps its current size.
    const QSize size = m_tabbar->size();
    // On a 667-point screen with no banner and an 80-point-high bar, the centre y is 627 and the
    // top is 587; a tool's 80-point drop moves the top to 667, just below the screen.
    return QRectF(centre.x - size.width() / 2.0, centre.y + m_tabbarDrop - size.height() / 2.0,
        size.width(), size.height())
        .toRect();
}

void CaptureViewController::swapMenuViewWithEditting(bool editing)
{
    // When a tool opens, the bar first snaps to its resting frame so the slide starts from there;
    // when the tool closes, the bar is placed once more after the slide finishes.
    if (editing)
        retabbar();
    // The drop must be set before tabbarFrame is read for the animation target, or the bar would
    // not move.
    m_tabbarDrop = editing ? CaptureLayout::kItemBarHeight : 0;
    m_editing = editing;
    showSpareControls();
    ui::Animation::animate(
        0.3, {ui::AnimationChange::frame(m_tabbar, tabbarFrame())}, [this, editing](bool) {
            if (!editing)
                retabbar();
        });
}

void CaptureViewController::hideBan(int flag)
{
    // Any nonzero flag chooses the spare buttons.
    m_spareButtonsShown = flag != 0;
    showSpareControls();
}

void CaptureViewController::showSpareControls()
{
    // An open tool owns the screen below the preview: nothing of the main screen shows or
    // answers there until it closes.
    for (ui::Button *button : {m_btn1.data(), m_btn2.data(), m_btn3.data()}) {
        if (button)
            button->setVisible(m_spareButtonsShown && !m_editing);
    }
    // The strip and the buttons take turns: while no tool is open exactly one of them shows, and
    // while a tool is open neither does.
    if (m_banner)
        m_banner->setVisible(!m_spareButtonsShown && !m_editing);
}

void CaptureViewController::oncreateads(QWidget *banner)
{
    // The banner is only kept here; it takes no space until onshowads sees an ad.
    m_adsView = banner;
    m_showads = 0;
}

void CaptureViewController::onshowads(QWidget *banner)
{
    core::consoleLog(QStringLiteral("banner received an ad"));
    // Only the first ad brings the banner in; later ads, or a null view, change nothing.
    if (m_showads != 0 || !banner)
        return;
    m_showads = 1;
    const core::Size screen = screenSize();
    // Directly above the item bar, so the bar slides away behind it while a tool is open.
    banner->setParent(view());
    // The first call brings the banner next to the item bar in sibling order; the second then puts
    // the bar directly beneath it.
    banner->stackUnder(m_tabbar);
    m_tabbar->stackUnder(banner);
    // Centred horizontally: a 320-point banner on a 375-point screen gets x 27, since the division
    // result is truncated.
    const int x = int((screen.width - banner->width()) / 2);
    // Starts just below the bottom edge; reads makes room first, and then the banner slides up by
    // its own height over 0.2 seconds.
    banner->move(x, int(screen.height));
    banner->show();
    reads();
    ui::Animation::animate(0.2,
        {ui::AnimationChange::frame(banner,
            QRect(x, int(screen.height) - banner->height(), banner->width(), banner->height()))});
}

void CaptureViewController::removeAds()
{
    // Goes back to the no-banner layout; the banner view is deleted once control returns to the
    // event loop.
    m_showads = 0;
    if (m_adsView) {
        m_adsView->hide();
        m_adsView->deleteLater();
        m_adsView = nullptr;
    }
    m_flows.sideFlow().removeAds();
    reads();
}

void CaptureViewController::repreview()
{
    if (!m_previewImg)
        return;
    // Takes the preview image back into the root view, just under the navigation bar, whatever
    // parent it had been given.
    m_previewImg->setParent(view());
    m_previewImg->stackUnder(m_bar);
}

void CaptureViewController::showSheet(ui::ActionSheet *sheet)
{
    // If the screen is gone when the sheet answers, the handlers do nothing.
    QPointer<CaptureViewController> self(this);
    sheet->setItemHandler([self](int index) {
        if (self)
            self->didClickOnImageIndex(index);
    });
    sheet->setCancelHandler([self] {
        if (self)
            self->didClickOnCancelButton();
    });
    sheet->show(view());
}

#include "moc_CaptureViewController.cpp"
