/*
 * Builds and runs the dubbing screen's layout, preview, mix settings and its two endings.
 * viewDidLoad fits a square picture frame so that every control fits below it, then adds the
 * player, the scrubber, the navigation items, and the record, play and source buttons placed from
 * that frame. changeAss rebuilds the preview from the current working file, laid under the video's
 * pictures with the music first in mix mode. done writes the output and reports its path to the
 * opener only after cancel has started the dismissal. cancel tears the player down once; a null
 * m_vview marks a closing screen, and most methods check for it.
 */
#include "dubbing/DubViewController.h"

#include "dubbing/DubMicrophone.h"
#include "dubbing/DubOutput.h"
#include "dubbing/MixSetViewController.h"
#include "dubbing/PnMenuOpt.h"
#include "editor/Qm4Device.h"
#include "editor/ScrubberDrag.h"
#include "engine/SoundUnderVideo.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/Paths.h"
#include "platform/core/QtGeometry.h"
#include "platform/core/StringTable.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BackgroundColor.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageNamed.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Palette.h"

#include <QAbstractButton>
#include <QDir>

namespace {

// Side of the square record button in pixels; it is also passed to fittedPicture and rowTop, so
// the layout under the picture matches the button's real height.
constexpr int kRecordSize = 80;

double screenWidth()
{
    return ui::Device::current().bounds.width;
}

} // namespace

DubViewController::DubViewController(SoundTrimScreen trimScreen, QObject *parent)
    : ui::ViewController(parent)
    , m_sources(soundSourceScreen(std::move(trimScreen)))
{
}

DubViewController::~DubViewController()
{
    // The player view goes with the view after this body; it must not report to it then.
    if (m_vview)
        m_vview->delegate = nullptr;
    // The recorder's delegate is cleared so a recording that finishes later does not report to a
    // destroyed screen.
    if (m_audioRecorder)
        m_audioRecorder->setDelegate(nullptr);
}

// The names never change, and aonum alternates between 0 and 1, so each recording overwrites the
// file from two recordings before. Index -1, 4 or 7 all give "temp2.wav".
QString DubViewController::oaname(int number)
{
    static const char *const kNames[] = {"ao0.m4a", "ao1.m4a", "ao2.wav", "temp1.wav"};
    const char *name = number >= 0 && number < 4 ? kNames[number] : "temp2.wav";
    return QDir(core::temporaryDirectory()).filePath(QString::fromLatin1(name));
}

void DubViewController::viewDidLoad()
{
    const double w = screenWidth();
    QWidget *root = view();
    ui::setBackgroundColor(root, Qt::black);
    if (ui::NavigationController *navigation = navigationController())
        navigation->navigationBar()->setShadowHidden(true);

    // At resolution 2 the picture is a square inset 30 px on each side; otherwise it is full
    // width. Both start 44 px down, under the scrubber. For w = 320 that is (30, 44, 260, 260).
    // fittedPicture may shrink it to fit the height left below the navigation bar.
    const core::Rect frame = DubSoundSources::fittedPicture(Qm4Device::currentResolution() == 2
            ? core::Rect(30, 44, w - 60, w - 60)
            : core::Rect(0, 44, w, w),
        kRecordSize, ui::Device::current().bounds.height - ui::NavigationBar::kHeight);
    m_vview = SLVideoView::initWithFrame2_contentUrl(frame, asset, root);
    ui::setBackgroundColor(m_vview, Qt::black);
    m_vview->delegate = this;

    m_sc = new VScrubber(root);
    m_sc->setGeometry(0, 0, int(w), 44);
    ui::setBackgroundColor(m_sc, ui::palette::grey(1.0 / 3));
    // Drags on the scrubber seek the player.
    followScrubberDrags(m_sc, m_vview, this, ScrubberDragLog::ReleaseAsGlideEnd);
    // A 20 px marker centred at w/2 over the scrubber. It ignores the mouse so drags pass through
    // to the scrubber beneath it.
    auto *marker = new ui::ImageView(ui::imageNamed(QStringLiteral("oback.png")), root);
    marker->setGeometry(int(w / 2 - 10), 0, 20, 60);
    marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_sc->setupWhenLoaded(m_vview->myass);

    buildNavigationItems();
    buildControls(frame);
    // Both volumes start at full each time the view loads.
    s1volumn = 1;
    s2volumn = 1;
    // buildControls puts the record button at x 0; this moves it to the screen's centre and keeps
    // its y.
    centerControl(m_btn);
}

void DubViewController::buildNavigationItems()
{
    setTitle(core::localizedString(ismix ? QStringLiteral("Mix") : QStringLiteral("Dub")));
    m_cancelItem = new ui::BarButtonItem(ui::imageNamed(QStringLiteral("cancel.png")));
    connect(m_cancelItem, &ui::BarButtonItem::triggered, this, &DubViewController::cancel);
    navigationItem()->setLeftBarButtonItem(m_cancelItem);
    m_doneItem = new ui::BarButtonItem(ui::imageNamed(QStringLiteral("done.png")));
    connect(m_doneItem, &ui::BarButtonItem::triggered, this, &DubViewController::done);
    // Done is always shown; the settings item exists only in mix mode, so m_settingsItem stays
    // null otherwise.
    QList<ui::BarButtonItem *> right{m_doneItem};
    if (ismix) {
        m_settingsItem = new ui::BarButtonItem(ui::imageNamed(QStringLiteral("settings.png")));
        connect(m_settingsItem, &ui::BarButtonItem::triggered, this, &DubViewController::settings);
        right << m_settingsItem;
    }
    navigationItem()->setRightBarButtonItems(right);
}

void DubViewController::buildControls(const core::Rect &picture)
{
    QWidget *root = view();
    const int top = DubSoundSources::recordTop(picture);
    m_btn = new ui::Button(root);
    m_btn->setImage(ui::imageNamed(QStringLiteral("dubstart.png")));
    m_btn->setGeometry(0, top, kRecordSize, kRecordSize);
    connect(m_btn, &ui::Button::clicked, this, &DubViewController::ondubvoice);

    m_play = new ui::Button(root);
    m_play->setImage(ui::imageNamed(QStringLiteral("trimplay.png")));
    // A 30 px play button 24 px from the left, centred on the record button's height: top + (80 -
    // 30) / 2 = top + 25.
    m_play->setGeometry(24, top + (kRecordSize - 30) / 2, 30, 30);
    connect(m_play, &ui::Button::clicked, this, &DubViewController::play);

    // The other sources of a sound, in a row under the record button.
    const DubSoundSources::Buttons sources
        = DubSoundSources::makeButtons(root, DubSoundSources::rowTop(picture, kRecordSize));
    m_btnmusic = sources.music;
    m_btnfilm = sources.film;
    m_btntrack = sources.track;
    connect(m_btnmusic, &ui::Button::clicked, this, &DubViewController::ondubmusic);
    connect(m_btnfilm, &ui::Button::clicked, this, &DubViewController::ondubfilm);
    connect(m_btntrack, &ui::Button::clicked, this, &DubViewController::ontrack);
}

void DubViewController::centerControl(QWidget *control)
{
    dubmicrophone::centerOnScreen(control);
}

void DubViewController::play()
{
    if (m_vview)
        m_vview->repeatPlaying();
}

void DubViewController::changeAss()
{
    // In mix mode the music goes first and the current working file second. applyVolumes relies on
    // this order, because the player gives the first track the first gain. Without a player or
    // assetv the preview is left as it is.
    std::vector<std::shared_ptr<const media::Asset>> sounds;
    if (ismix && asseta)
        sounds.push_back(asseta);
    sounds.push_back(media::Asset::fromFile(oaname(aonum)));
    if (m_vview && assetv)
        m_vview->switchAss(composeSoundUnderVideo(sounds, *assetv));
}

void DubViewController::applyVolumes()
{
    // The player gives the first of two sound tracks (the music) the first gain.
    if (m_vview)
        m_vview->unmute2_gain2(s2volumn, s1volumn);
}

void DubViewController::seekToStart()
{
    if (m_vview)
        m_vview->seekToTime(0);
    if (m_sc)
        m_sc->setPlayTime(0);
}

// The video's end stops a running recording: pause, rewind, then enddub, which does nothing when
// no recording runs.
void DubViewController::playEnd(SLVideoView *)
{
    if (!m_vview)
        return;
    m_vview->pause();
    seekToStart();
    enddub();
}

// Only matters while recording: the player is rewound and the recording ended.
void DubViewController::canStartPlaying(SLVideoView *)
{
    if (!isdubbegin)
        return;
    seekToStart();
    enddub();
}

void DubViewController::currentPlayerTimeLengh(double seconds)
{
    core::consoleLog(QString::asprintf("now time:%f\n", seconds));
    // The scrubber follows the time only while playing, so a paused position set by a drag is not
    // overwritten.
    if (m_vview && m_sc && m_vview->isPlaying())
        m_sc->setPlayTime(float(seconds));
}

void DubViewController::settings()
{
    QRect from;
    ui::NavigationController *navigation = navigationController();
    // The settings button's frame is mapped from window to view coordinates. With no button found,
    // the rect stays empty at the window's origin, mapped the same way.
    if (QAbstractButton *button
        = navigation ? navigation->navigationBar()->buttonFor(m_settingsItem) : nullptr)
        from = QRect(button->mapTo(button->window(), QPoint(0, 0)), button->size());
    from.moveTopLeft(view()->mapFrom(view()->window(), from.topLeft()));
    // The new sheet starts from the current volumes and reports its changes through ss1change and
    // ss2change.
    auto *mixset = new MixSetViewController(this);
    mixset->s1volumn = s1volumn;
    mixset->s2volumn = s2volumn;
    mixset->delegate = this;
    PnMenuOpt::showMenuInView_fromRect_item(view(), from, mixset->view());
    // The pop-over shown before went with the call above; its sheet goes now.
    if (m_mixset)
        m_mixset->deleteLater();
    m_mixset = mixset;
}

void DubViewController::ss1change(float volume)
{
    s1volumn = volume;
    // The volume is always stored, but the player gets it only once a new sound exists (isdub).
    if (isdub)
        applyVolumes();
}

void DubViewController::ss2change(float volume)
{
    s2volumn = volume;
    if (isdub)
        applyVolumes();
}

void DubViewController::alertFailure()
{
    ui::AlertView::showMessage(QStringLiteral("Dub"),
        QStringLiteral("The new sound could not be made; the sound before it stays."),
        QStringLiteral("OK"));
}

void DubViewController::done()
{
    if (m_vview)
        m_vview->pause();
    // Done with no new sound ends the screen exactly as Cancel does.
    if (!isdub) {
        cancel();
        return;
    }
    DubOutput output;
    output.sound = oaname(aonum);
    output.result = oaname(2);
    // In mix mode the writer also gets the music, both gains and the two temporary files; the
    // result is always "ao2.wav".
    if (ismix) {
        output.music = apath;
        output.voiceGain = s1volumn;
        output.musicGain = s2volumn;
        output.temp1 = oaname(3);
        output.temp2 = oaname(4);
    }
    QString error;
    // On failure the screen stays open, so the user can try Done again or cancel.
    if (!writeDubOutput(output, &error)) {
        core::consoleLog(QStringLiteral("dub failed: %1").arg(error));
        alertFailure();
        return;
    }
    // The opener is read before cancel and told afterwards, so the report arrives once the screen
    // has started dismissing.
    SubEventDelegate *opener = delegate;
    cancel();
    if (opener)
        opener->subevent_index(QVariant(output.result), 0);
}

void DubViewController::cancel()
{
    if (!m_vview)
        return; // already closing
    // A pending microphone opening is deleted; the QPointer is null when there is none, and delete
    // accepts null.
    delete m_microphoneOpening;
    PnMenuOpt::dismissMenu();
    // The delegate is cleared before stop, so reports such as playEnd do not re-enter this screen
    // during the teardown.
    m_vview->delegate = nullptr;
    m_vview->stop();
    if (m_sc)
        m_sc->stop();
    m_vview->hide();
    m_vview->deleteLater();
    // Nulling the pointer makes any later cancel, and the methods that check m_vview, return
    // early.
    m_vview = nullptr;
    // When the screen sits in a navigation controller, that controller is dismissed; otherwise the
    // screen dismisses itself.
    if (ui::NavigationController *navigation = navigationController())
        navigation->dismissViewController(true);
    else
        dismissViewController(true);
}

#include "moc_DubViewController.cpp"
