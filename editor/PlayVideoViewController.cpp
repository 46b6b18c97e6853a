/*
 * Builds a preview screen for a picked video. A 44-pixel scrubber strip runs across the top, a
 * square player view sits under it, and a toolbar with Cancel and Choose runs along the bottom.
 * The class is the player's delegate: time reports move the strip, and the end of the video
 * rewinds both. `url` must be set before the view loads, because viewDidLoad opens it.
 * releasePlayer clears the delegate, stops the player and scrubber, and deletes the player view;
 * it runs when the screen disappears and when Choose finishes.
 */
#include "editor/PlayVideoViewController.h"

#include "editor/SLVideoView.h"
#include "editor/ScrubberDrag.h"
#include "editor/VScrubber.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/StringTable.h"
#include "platform/ui/BackgroundColor.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageNamed.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Toolbar.h"

#include <QEvent>

PlayVideoViewController::PlayVideoViewController(QObject *parent)
    : ui::ViewController(parent)
{
}

PlayVideoViewController::~PlayVideoViewController()
{
    // The player view goes with the view after this body; it must not report to it then.
    if (m_vview)
        m_vview->delegate = nullptr;
    core::consoleLog(QStringLiteral("now dealloc"));
}

void PlayVideoViewController::viewDidLoad()
{
    QWidget *root = view();
    // The sizes are read once at load; the player is a w by w square placed at y 44, just under
    // the strip.
    const double w = root->width();
    const double h = root->height();
    // Opaque, so the main screen under the picker never shows through.
    ui::setBackgroundColor(root, Qt::white);

    m_vview = SLVideoView::initWithFrame_contentUrl(core::Rect(0, 44, w, w), url.toString(), root);
    ui::setBackgroundColor(m_vview, Qt::black);
    m_vview->delegate = this;

    m_sc = new VScrubber(root);
    m_sc->setGeometry(0, 0, int(w), 44);
    ui::setBackgroundColor(m_sc, Qt::white);
    followScrubberDrags(m_sc, m_vview, this, ScrubberDragLog::ReleaseLogsTime);

    auto *marker = new ui::ImageView(ui::imageNamed(QStringLiteral("oback.png")), root);
    // The marker is 20 wide and centred over the strip. For example, with w 320 it spans x 150 to
    // 170, and its height of 60 reaches 16 pixels into the player.
    marker->setGeometry(int(w / 2 - 10), 0, 20, 60);

    // Does something only when the player already has `myass`; otherwise the strip is left unset
    // here.
    setUpSC();

    m_toolbar = new ui::Toolbar(root);
    m_toolbar->setGeometry(0, int(h) - ui::Toolbar::kHeight, int(w), ui::Toolbar::kHeight);
    QFont font = m_toolbar->font();
    font.setItalic(true);
    font.setPixelSize(16);
    m_toolbar->setItemFont(font);
    m_cancel = new ui::BarButtonItem(
        core::localizedString(QStringLiteral("Cancel")), ui::BarButtonItem::Style::Bordered);
    m_choose = new ui::BarButtonItem(
        core::localizedString(QStringLiteral("Choose")), ui::BarButtonItem::Style::Bordered);
    connect(m_cancel, &ui::BarButtonItem::triggered, this, &PlayVideoViewController::cancel);
    connect(m_choose, &ui::BarButtonItem::triggered, this, &PlayVideoViewController::onchoose);
    m_toolbar->addItem(m_cancel);
    // The two flexible spaces push Cancel to the left edge and Choose to the right.
    m_toolbar->addFlexibleSpace();
    m_toolbar->addFlexibleSpace();
    m_toolbar->addItem(m_choose);
    // Kept on the bottom edge whatever size the container gives the screen.
    root->installEventFilter(this);

    navigationItem()->setRightBarButtonItem(nullptr);
}

bool PlayVideoViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Every resize of the root view places the toolbar again at the bottom. The event is always
    // passed on to the base filter.
    if (watched == view() && event->type() == QEvent::Resize && m_toolbar)
        m_toolbar->setGeometry(
            0, view()->height() - ui::Toolbar::kHeight, view()->width(), ui::Toolbar::kHeight);
    return ui::ViewController::eventFilter(watched, event);
}

void PlayVideoViewController::viewWillAppear(bool animated)
{
    // The bar is hidden while this screen shows and restored as it leaves, so the picker's list
    // gets it back.
    if (ui::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

void PlayVideoViewController::viewWillDisappear(bool animated)
{
    if (ui::NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void PlayVideoViewController::viewDidDisappear(bool)
{
    // The player is released every time the screen disappears, including after a Cancel pop.
    releasePlayer();
}

void PlayVideoViewController::setUpSC()
{
    if (m_vview && m_sc && m_vview->myass)
        m_sc->setupWhenLoaded(m_vview->myass);
}

void PlayVideoViewController::onchoose()
{
    const QPointer<PlayVideoViewController> self(this);
    // `url` and `doneBlock` are copied into the lambda, so the caller still gets the URL after the
    // dismissal has deleted this screen. `self` only guards the release.
    auto finish = [self, chosen = url, done = doneBlock] {
        if (self)
            self->releasePlayer();
        if (done)
            done(chosen);
    };
    // The picker this screen sits in is what was presented; it goes, and this screen with it.
    if (ui::NavigationController *picker = navigationController())
        picker->dismissViewController(true, finish);
    else
        finish();
}

void PlayVideoViewController::cancel()
{
    // Pausing here stops the sound during the pop animation; the release itself comes in
    // viewDidDisappear.
    if (m_vview)
        m_vview->pause();
    if (ui::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void PlayVideoViewController::play()
{
    if (m_vview)
        m_vview->repeatPlaying();
}

void PlayVideoViewController::onPlay()
{
    play();
}

void PlayVideoViewController::releasePlayer()
{
    if (!m_vview)
        return;
    // The delegate is cleared first, so no report reaches this screen while the player stops. The
    // scrubber's connections to this screen are cut as well.
    m_vview->delegate = nullptr;
    if (m_sc)
        disconnect(m_sc, nullptr, this, nullptr);
    m_vview->stop();
    if (m_sc)
        m_sc->stop();
    m_vview->hide();
    // deleteLater defers the deletion until control returns to the event loop.
    m_vview->deleteLater();
    m_vview = nullptr;
}

void PlayVideoViewController::playEnd(SLVideoView *)
{
    if (!m_vview)
        return;
    // At the end, the video is paused and rewound to 0, and the strip is moved back to 0; it does
    // not loop.
    m_vview->pause();
    m_vview->seekToTime(0);
    if (m_sc)
        m_sc->setPlayTime(0);
}

void PlayVideoViewController::currentPlayerTimeLengh(double seconds)
{
    core::consoleLog(QString::asprintf("now time:%f\n", seconds));
    // Times reported while the player is not playing leave the strip where it is.
    if (m_vview && m_vview->isPlaying() && m_sc)
        m_sc->setPlayTime(float(seconds));
}

#include "moc_PlayVideoViewController.cpp"
