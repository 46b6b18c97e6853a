/*
 * Runs the trim screen. viewDidLoad builds the player, the trim bar (m_sc) and the filmstrip
 * (m_rub) and sets their range. After that, the trim bar's reports, the filmstrip's scrolling, the
 * player's time reports and the buttons each move the other controls and then call updateUI, which
 * refreshes the labels and buttons from the trim bar. Cancel and Apply both go through shutDown,
 * which nulls the player pointer; that null is the closed state they test.
 */
#include "screens/trim/TrimViewController.h"

#include "editor/SLVideoView.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/QtGeometry.h"
#include "platform/core/StringTable.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BackedLabel.h"
#include "platform/ui/BackgroundColor.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageNamed.h"
#include "platform/ui/ImageSegmentedControl.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Palette.h"
#include "screens/trim/TCScrubber.h"
#include "screens/trim/TCScrubberSimple.h"
#include "screens/trim/TrimLayout.h"
#include "screens/trim/TrimRules.h"

#include <QLabel>
#include <tuple>

namespace {

// Shorter clips are treated as one second long by the screen.
constexpr float kShortest = 0.1f;

// The background of both range controls and of a disabled here button.
QColor darkGrey()
{
    return ui::palette::grey(1.0 / 3);
}

float lengthOf(const media::Asset *asset)
{
    return asset ? static_cast<float>(asset->duration().seconds()) : 0.0f;
}

QLabel *label(QLabel *text, const core::Rect &frame, Qt::Alignment alignment)
{
    text->setGeometry(core::toQRect(frame));
    text->setAlignment(alignment | Qt::AlignVCenter);
    text->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    QFont font = text->font();
    font.setPixelSize(13);
    text->setFont(font);
    // Clicks pass through the label to whatever lies under it.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    return text;
}

ui::Button *hereButton(QWidget *parent, const core::Rect &frame, const char *title)
{
    auto *button = new ui::Button(parent);
    button->setGeometry(core::toQRect(frame));
    button->setCornerRadius(5);
    button->setTitle(core::localizedString(QString::fromLatin1(title)));
    button->setTitleColor(Qt::white);
    // A disabled button's title turns light grey; updateUI also greys its background.
    button->setTitleColor(QColor(200, 200, 200), ui::Button::State::Disabled);
    return button;
}

ui::ImageView *decoration(QWidget *parent, const char *picture, const core::Rect &frame)
{
    auto *view = new ui::ImageView(ui::imageNamed(QString::fromLatin1(picture)), parent);
    view->setContentMode(ui::ImageView::ContentMode::AspectFit);
    view->setGeometry(core::toQRect(frame));
    return view;
}

} // namespace

TrimViewController::TrimViewController(QObject *parent)
    : ui::ViewController(parent)
{
}

TrimViewController::~TrimViewController()
{
    // The player view goes with the view after this body; it must not report to it then.
    if (m_vview)
        m_vview->delegate = nullptr;
}

void TrimViewController::viewDidLoad()
{
    QWidget *root = view();
    ui::setBackgroundColor(root, ui::palette::grey(0.15));
    const TrimLayout layout = TrimLayout::current();
    // This is a placeholder: setUpSC replaces it with the player's clip length.
    duration = 10;

    // The player is made first because setUpSC reads its asset.
    m_vview = SLVideoView::initWithFrame2_contentUrl(layout.vview, asset, root);
    ui::setBackgroundColor(m_vview, Qt::black);
    m_vview->setArt(img);
    m_vview->delegate = this;

    m_sc = new TCScrubberSimple(root);
    m_sc->setGeometry(core::toQRect(layout.sc));
    ui::setBackgroundColor(m_sc, darkGrey());
    m_sc->delegate = this;

    m_rub = new TCScrubber(root);
    m_rub->setGeometry(core::toQRect(layout.rub));
    ui::setBackgroundColor(m_rub, darkGrey());
    // Lowered beneath the other views, so the centre picture laid over it stays visible.
    m_rub->lower();
    connect(m_rub, &ui::ScrollView::willBeginDragging, this,
        &TrimViewController::scrollViewWillBeginDragging);
    connect(m_rub, &ui::ScrollView::didEndDragging, this,
        &TrimViewController::scrollViewDidEndDragging_willDecelerate);
    connect(m_rub, &ui::ScrollView::didEndDecelerating, this,
        &TrimViewController::scrollViewDidEndDecelerating);

    // This needs both range controls in place, and it also sets duration.
    setUpSC();

    m_btnl = hereButton(root, layout.btnl, "Start here");
    m_btnr = hereButton(root, layout.btnr, "End here");
    connect(m_btnl, &ui::Button::clicked, this, &TrimViewController::ontleft);
    connect(m_btnr, &ui::Button::clicked, this, &TrimViewController::ontright);
    // The length stands over the player on small phones, where any picture may lie under it.
    m_textk = label(new ui::BackedLabel(root), layout.textk, Qt::AlignHCenter);
    m_textl = label(new QLabel(root), layout.textl, Qt::AlignLeft);
    m_textc = label(new QLabel(root), layout.textc, Qt::AlignHCenter);
    m_textr = label(new QLabel(root), layout.textr, Qt::AlignRight);
    m_imagel = decoration(root, "scl.png", layout.imagel);
    m_imager = decoration(root, "scr.png", layout.imager);
    m_imagec = decoration(root, "trimcentre.png", layout.imagec);
    m_play = new ui::Button(root);
    m_play->setImage(ui::imageNamed(QStringLiteral("trimplay.png")));
    m_play->setGeometry(core::toQRect(layout.playButton));
    connect(m_play, &ui::Button::clicked, this, &TrimViewController::play);

    m_cancel = new ui::BarButtonItem(core::localizedString(QStringLiteral("Cancel")));
    m_apply = new ui::BarButtonItem(core::localizedString(QStringLiteral("Apply")));
    m_apply->setTintColor(ui::palette::skyBlue());
    connect(m_cancel, &ui::BarButtonItem::triggered, this, &TrimViewController::cancel);
    connect(m_apply, &ui::BarButtonItem::triggered, this, &TrimViewController::done);
    navigationItem()->setLeftBarButtonItem(m_cancel);
    navigationItem()->setRightBarButtonItem(m_apply);
    m_textl->clear();
    m_textr->clear();
    m_textc->clear();

    // The presets are fitted to the screen's asset: st 70 and et 90 on a 60 s clip open the range
    // at [0, 60].
    const auto [start, end] = trimrules::initialRange(st, et, lengthOf(asset.get()));
    updateStart(start);
    updateEnd(end);
    // updateUI needs the labels and buttons made above, and it reads the range just set on the
    // trim bar.
    updateUI();
    makeSwitch();
}

void TrimViewController::makeSwitch()
{
    m_seg = new ui::ImageSegmentedControl({ui::imageNamed(QStringLiteral("trimmode0.png")),
        ui::imageNamed(QStringLiteral("trimmode1.png"))});
    m_seg->resize(TrimLayout::current().seg.width, TrimLayout::current().seg.height);
    m_seg->setTintColor(Qt::white);
    // Segment 0 is keep mode, matching mode's default.
    m_seg->setSelectedSegmentIndex(0);
    connect(m_seg, &ui::SegmentedControl::valueChanged, this, &TrimViewController::Selectbutton);
    navigationItem()->setTitleView(m_seg);
}

void TrimViewController::viewDidAppear(bool)
{
    // The check runs only once the screen shows, so the alert appears over it.
    refuseUnreadableSound();
}

void TrimViewController::refuseUnreadableSound()
{
    // A file that could not be opened (one cut off before its stated end) shows as an empty
    // clip of no length; the waveform was read through the whole sound, and one that breaks
    // off is not trimmed as if silence followed. Either is said once, over the shown screen.
    const QString problem = asset && asset->status() == media::Asset::Status::Failed
        ? asset->errorString()
        : (m_sc ? m_sc->soundProblem() : QString());
    // The problem is said only while Apply is still enabled, which keeps a second call silent. An
    // asset that failed to open takes precedence over the trim bar's report.
    if (problem.isEmpty() || !m_apply || !m_apply->isEnabled())
        return;
    m_apply->setEnabled(false);
    ui::AlertView::showMessage(QString(),
        QStringLiteral("This song cannot be used: %1").arg(problem),
        core::localizedString(QStringLiteral("OK")));
}

void TrimViewController::setUpSC()
{
    // Without a player, both controls are set up with no asset and duration becomes 1.
    const std::shared_ptr<media::Asset> played = m_vview ? m_vview->myass : nullptr;
    m_sc->setupWithAV(played);
    m_rub->setupWithAV(played);
    const float length = lengthOf(played.get());
    // A 0.05 s clip gets a duration of 1; a 12.3 s clip keeps 12.3.
    duration = length < kShortest ? 1 : length;
}

void TrimViewController::updateStart(float t)
{
    m_sc->setStartTime(t);
    m_rub->setStartTime(t);
}

void TrimViewController::updateEnd(float t)
{
    m_sc->setEndTime(t);
    m_rub->setEndTime(t);
}

void TrimViewController::updateUI()
{
    // The trim bar holds the times every label reads.
    const float playt = m_sc->playt;
    const float start = m_sc->getStartTime();
    const float end = m_sc->getEndTime();
    m_textc->setText(trimrules::timeText(playt));
    m_textl->setText(trimrules::timeText(start));
    m_textr->setText(trimrules::timeText(end));
    // With start 12 and end 48, a play position of 50 enables only End here, while 30 enables
    // both. So Start here only offers a start before the end, and End here only an end after the
    // start.
    m_btnr->setEnabled(playt > start);
    m_btnl->setEnabled(playt < end);
    for (ui::Button *button : {m_btnl.data(), m_btnr.data()})
        button->setBackgroundColor(button->isEnabled() ? ui::palette::pink() : darkGrey());
    m_textk->setText(
        trimrules::lengthText(trimrules::resultLength(start, end, m_sc->duration, mode)));
}

void TrimViewController::Selectbutton()
{
    // Any index other than 1 counts as keep.
    mode = m_seg->selectedSegmentIndex() == 1 ? 1 : 0;
    m_sc->setMode(mode);
    m_rub->setMode(mode);
    updateUI();
}

void TrimViewController::ontleft()
{
    // The player is paused so the play position the button takes stays put.
    if (m_vview)
        m_vview->pause();
    updateStart(m_sc->playt);
    updateUI();
}

void TrimViewController::ontright()
{
    if (m_vview)
        m_vview->pause();
    updateEnd(m_sc->playt);
    updateUI();
}

void TrimViewController::play()
{
    if (m_vview)
        m_vview->repeatPlaying();
}

void TrimViewController::ontm_ind(float time, int which)
{
    // which 1 moves the start, 3 the end and 2 the play position. Only the filmstrip is told,
    // because the trim bar made the report; any other value returns without an update.
    if (which == 1) {
        m_rub->setStartTime(time);
    } else if (which == 3) {
        m_rub->setEndTime(time);
    } else if (which == 2) {
        if (m_vview)
            m_vview->seekToTime(time);
        m_rub->setPlayTime(time);
    } else {
        return;
    }
    updateUI();
}

void TrimViewController::ontm2_tm2(float start, float end)
{
    m_rub->setTimes_endtm(start, end);
    updateUI();
}

void TrimViewController::scrollViewWillBeginDragging()
{
    core::consoleLog(QStringLiteral("Scrolling..."));
    if (m_vview)
        m_vview->pause();
}

void TrimViewController::scrollViewDidEndDragging_willDecelerate(bool decelerate)
{
    // A drag that keeps moving seeks later, in scrollViewDidEndDecelerating, so each gesture seeks
    // once, where the filmstrip comes to rest.
    if (!decelerate)
        seekToFilmstrip();
}

void TrimViewController::scrollViewDidEndDecelerating()
{
    seekToFilmstrip();
}

void TrimViewController::seekToFilmstrip()
{
    // The filmstrip's time moves the player and the trim bar's play position.
    const float t = m_rub->curTime();
    if (m_vview)
        m_vview->seekToTime(t);
    m_sc->setPlayTime(t);
    updateUI();
}

void TrimViewController::currentPlayerTimeLengh(double seconds)
{
    core::consoleLog(QString::asprintf("now time:%f\n", seconds));
    // Reports from a player that is not playing are ignored; only playback moves the play position
    // from here.
    if (!m_vview || !m_vview->isPlaying())
        return;
    m_sc->setPlayTime(float(seconds));
    m_rub->setPlayTime(float(seconds));
    updateUI();
}

void TrimViewController::playEnd(SLVideoView *)
{
    if (!m_vview)
        return;
    // At the end the clip is rewound to 0 and paused, and both controls follow.
    m_vview->pause();
    m_vview->seekToTime(0);
    m_sc->setPlayTime(0);
    m_rub->setPlayTime(0);
    updateUI();
}

void TrimViewController::shutDown()
{
    if (!m_vview)
        return;
    // The delegate is cleared before stop so the stopping player reports nothing. Setting m_vview
    // to null afterwards marks the screen as closing, which cancel and done test.
    m_vview->delegate = nullptr;
    m_vview->stop();
    m_sc->stop();
    m_rub->stop();
    m_vview->hide();
    // The player is hidden now and deleted once control returns to the event loop.
    m_vview->deleteLater();
    m_vview = nullptr;
}

void TrimViewController::dismiss()
{
    // The navigation controller is dismissed when there is one, otherwise the screen itself.
    if (ui::NavigationController *navigation = navigationController())
        navigation->dismissViewController(true);
    else
        dismissViewController(true);
}

void TrimViewController::cancel()
{
    if (!m_vview)
        return; // already closing
    shutDown();
    dismiss();
}

void TrimViewController::done()
{
    if (!m_vview)
        return; // already closing: the result was reported once
    // shutDown leaves the range controls alive, so their times can still be read.
    shutDown();
    // The range is written to st and et before the delegate runs, so the delegate reads the
    // reported range through them.
    std::tie(st, et) = trimrules::reportedRange(m_sc->getStartTime(), m_sc->getEndTime());
    mode = m_sc->mode;
    if (delegate)
        delegate->subevent_index(QVariant::fromValue(static_cast<QObject *>(this)), 10);
    dismiss();
}

#include "moc_TrimViewController.cpp"
