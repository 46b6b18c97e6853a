/*
 * Runs the photo dubbing screen: lays out the photo, a seconds label, the record button and a row
 * of other sound sources, then turns photo and sound into "im.mp4". onrecord opens the microphone,
 * beginRecording starts the recorder and a 100 ms timer driving checkState, and enddub stops both.
 * audioRecorderDidFinishRecording then releases the recorder and calls finishMovie. finishMovie
 * writes "im.jpg" and the movie on a worker while a busy sign shows. movieMade hands the movie to
 * doneBlock once and closes the screen. isdubbegin, m_audioRecorder and m_timer are the state
 * these steps pass along.
 */
#include "dubbing/PhotoDubViewController.h"

#include "dubbing/DubMicrophone.h"
#include "dubbing/DubRules.h"
#include "editor/WorkUnderHUD.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/Paths.h"
#include "platform/core/QtGeometry.h"
#include "platform/core/StringTable.h"
#include "platform/media/StillMovie.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BackgroundColor.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageNamed.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <memory>

namespace {

constexpr int kPhotoRecordButton = 80;
constexpr int kTickMs = 100;
constexpr int kJpegQuality = 80;

// The photo as the JPEG the movie is made of, written whole or not at all.
bool writeJpeg(const QImage &picture, const QString &path)
{
    // QSaveFile writes to a temporary file and replaces `path` only on commit. A failed open, save
    // or commit returns false and leaves no half-written JPEG.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && picture.save(&file, "JPEG", kJpegQuality)
        && file.commit();
}

} // namespace

PhotoDubViewController::PhotoDubViewController(SoundTrimScreen trimScreen, QObject *parent)
    : ui::ViewController(parent)
    , m_sources(soundSourceScreen(std::move(trimScreen)))
{
}

PhotoDubViewController::~PhotoDubViewController()
{
    // Detaches itself from a recorder still held, so that recorder no longer reports to this
    // object while it is being destroyed.
    if (m_audioRecorder)
        m_audioRecorder->setDelegate(nullptr);
}

QString PhotoDubViewController::oaname(int number)
{
    static const char *const kNames[] = {"ao0.m4a", "im.jpg", "im.mp4", "temp1.wav"};
    // Numbers 0 to 3 index the table; any other number, such as −1 or 7, gives "temp2.wav".
    const char *name = number >= 0 && number < 4 ? kNames[number] : "temp2.wav";
    return QDir(core::temporaryDirectory()).filePath(QString::fromLatin1(name));
}

void PhotoDubViewController::viewDidLoad()
{
    const int w = int(ui::Device::current().bounds.width);
    QWidget *root = view();
    ui::setBackgroundColor(root, Qt::black);
    // The picture area starts as a square as wide as the screen. DubSoundSources::fittedPicture
    // also gets the record button's size and the height under the navigation bar to fit it.
    const core::Rect picture = DubSoundSources::fittedPicture(core::Rect(0, 0, w, w),
        kPhotoRecordButton, ui::Device::current().bounds.height - ui::NavigationBar::kHeight);
    m_imageView = new ui::ImageView(image, root);
    m_imageView->setGeometry(core::toQRect(picture));
    // The photo shows as the movie will: whole, at its own aspect.
    m_imageView->setContentMode(ui::ImageView::ContentMode::AspectFit);
    setTitle(core::localizedString(QStringLiteral("Photo Dub")));
    m_label = new QLabel(m_imageView);
    // A 120-pixel-wide label on the image's top edge, centred: x = width/2 − 60.
    m_label->setGeometry(m_imageView->width() / 2 - 60, 0, 120, 30);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    QFont font = m_label->font();
    font.setPixelSize(14);
    m_label->setFont(font);
    buildControls(picture);
    // buildControls puts the record button at x 0; it is moved here to the screen's centre.
    centerControl(m_btn);
}

void PhotoDubViewController::buildControls(const core::Rect &picture)
{
    QWidget *root = view();
    m_btn = new ui::Button(root);
    m_btn->setImage(ui::imageNamed(QStringLiteral("dubstart.png")));
    m_btn->setGeometry(
        0, DubSoundSources::recordTop(picture), kPhotoRecordButton, kPhotoRecordButton);
    connect(m_btn, &ui::Button::clicked, this, &PhotoDubViewController::onrecord);

    // The other sources of a sound, in a row under the record button.
    const DubSoundSources::Buttons sources
        = DubSoundSources::makeButtons(root, DubSoundSources::rowTop(picture, kPhotoRecordButton));
    m_btnmusic = sources.music;
    m_btnfilm = sources.film;
    m_btntrack = sources.track;
    connect(m_btnmusic, &ui::Button::clicked, this, &PhotoDubViewController::ondubmusic);
    connect(m_btnfilm, &ui::Button::clicked, this, &PhotoDubViewController::ondubfilm);
    connect(m_btntrack, &ui::Button::clicked, this, &PhotoDubViewController::ontrack);
}

bool PhotoDubViewController::candub()
{
    return dubmicrophone::allowed();
}

void PhotoDubViewController::centerControl(QWidget *control)
{
    dubmicrophone::centerOnScreen(control);
}

void PhotoDubViewController::setControlsEnabled(bool enabled)
{
    // On a navigation stack the left place holds the back button.
    navigationItem()->setHidesBackButton(!enabled);
    if (ui::BarButtonItem *left = navigationItem()->leftBarButtonItem())
        left->setEnabled(enabled);
    // Buttons are held by guarded pointers, so one already deleted shows up as null and is
    // skipped.
    for (ui::Button *source : {m_btnmusic.data(), m_btnfilm.data(), m_btntrack.data()}) {
        if (source)
            source->setEnabled(enabled);
    }
}

void PhotoDubViewController::onrecord()
{
    // A press while recording ends the recording instead of starting another.
    if (isdubbegin) {
        enddub();
        return;
    }
    if (!candub())
        return;
    // The busy sign covers the screen's buttons while the microphone opens, but not the back
    // button; a screen left meanwhile records nothing.
    dubmicrophone::openMicrophone(
        view(), [this](std::shared_ptr<capture::CaptureDeviceInput> microphone) {
            if (microphone && isVisible())
                beginRecording(std::move(microphone));
        });
}

void PhotoDubViewController::beginRecording(std::shared_ptr<capture::CaptureDeviceInput> microphone)
{
    // The recording state is set and the controls are disabled before the recorder starts; both
    // are undone if it fails to start.
    isdubbegin = 1;
    setControlsEnabled(false);
    core::consoleLog(QStringLiteral("start %1").arg(oaname(0)));
    m_audioRecorder = dubmicrophone::startRecording(oaname(0), this, std::move(microphone));
    if (!m_audioRecorder) {
        isdubbegin = 0;
        setControlsEnabled(true);
        alertFailure();
        return;
    }
    // Resets the tick count and draws the first tick at once, so the label shows 0.0 and the stop
    // image appears without waiting 100 ms.
    toggle = 0;
    checkState();
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &PhotoDubViewController::checkState);
    m_timer->start(kTickMs);
}

void PhotoDubViewController::checkState()
{
    const double seconds = m_audioRecorder ? m_audioRecorder->currentTime() : 0;
    m_label->setText(QString::asprintf("%.1f", seconds));
    ++toggle;
    // Twelve 100 ms ticks make a 1.2 s cycle. dubstop1 appears on ticks 1, 13, 25…, dubstop2 on
    // ticks 7, 19…, so each image shows for 0.6 s.
    if (toggle % 12 == 1)
        m_btn->setImage(ui::imageNamed(QStringLiteral("dubstop1.png")));
    else if (toggle % 12 == 7)
        m_btn->setImage(ui::imageNamed(QStringLiteral("dubstop2.png")));
}

void PhotoDubViewController::enddub()
{
    // Guarded, so a second call, for example from audioRecorderDidFinishRecording after the user
    // already stopped, does nothing.
    if (!isdubbegin)
        return;
    if (m_timer) {
        m_timer->stop();
        // The timer is deleted later and the pointer cleared, so the next recording creates a
        // fresh one.
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    m_btn->setImage(ui::imageNamed(QStringLiteral("dubstart.png")));
    // The length is read before stop(); it becomes the movie's length when the microphone did not
    // stop.
    m_recorded = m_audioRecorder ? m_audioRecorder->currentTime() : 0;
    isdubbegin = 0;
    // The file is whole only when the recorder says so (audioRecorderDidFinishRecording); until
    // then nothing else may start.
    m_btn->setEnabled(false);
    if (m_audioRecorder)
        m_audioRecorder->stop();
}

void PhotoDubViewController::audioRecorderEncodeErrorDidOccur(
    capture::AudioRecorder *, const QString &)
{
    // Only logged; no state changes here.
    core::consoleLog(QStringLiteral("enc error"));
}

void PhotoDubViewController::audioRecorderDidFinishRecording(
    capture::AudioRecorder *recorder, bool flag)
{
    core::consoleLog(QStringLiteral("rec done"));
    if (m_audioRecorder)
        m_audioRecorder->setDelegate(nullptr);
    // Detaches this controller and hands the recorder to releaseAfterReport, leaving
    // m_audioRecorder empty.
    dubmicrophone::releaseAfterReport(std::move(m_audioRecorder));
    // A recording can also end on its own (the microphone went away).
    enddub();
    setControlsEnabled(true);
    m_btn->setEnabled(true);
    // No movie is made when the recorder reports failure or the sound file is missing.
    if (!flag || !QFile::exists(oaname(0))) {
        alertFailure();
        return;
    }
    // A microphone that stopped ended the recording on its own: the movie lasts as long as the
    // sound recorded before the stop, and the user hears why it is short.
    if (!recorder->microphoneStopped()) {
        finishMovie(m_recorded);
        return;
    }
    const double kept = recorder->recordedSeconds();
    finishMovie(kept, [kept] {
        dubmicrophone::tellMicrophoneStopped(
            QStringLiteral("Photo Dub"), kept, QStringLiteral("the movie's sound"));
    });
}

void PhotoDubViewController::alertFailure()
{
    ui::AlertView::showMessage(QStringLiteral("Photo Dub"),
        QStringLiteral("The movie could not be made of this sound."), QStringLiteral("OK"));
}

void PhotoDubViewController::finishMovie(double seconds, std::function<void()> afterMade)
{
    const QString jpeg = oaname(1);
    const QString sound = oaname(0);
    const QString movie = oaname(2);
    // dubrules::pictureSeconds turns the sound's length into how long the photo is shown.
    const double length = dubrules::pictureSeconds(seconds);
    // Shared by the worker and the finishing lambda. It starts as a failure message and is cleared
    // only when the movie is written, so empty means success.
    auto error = std::make_shared<QString>();
    QPointer<PhotoDubViewController> self(this);
    // Taken now, on the main thread, to choose which view the busy sign covers.
    ui::NavigationController *navigation = navigationController();
    // Encoding the movie of a long sound takes the best part of a second.
    runWorkUnderHUD(
        navigation ? navigation->view() : view(),
        [photo = image, jpeg, sound, movie, length, error] {
            // The movie is made of the photo as written, so it shows what "im.jpg" holds.
            const QImage written = writeJpeg(photo, jpeg) ? QImage(jpeg) : QImage();
            *error = QStringLiteral("the photo could not be written to %1").arg(jpeg);
            // QImage(jpeg) is null when writing failed, and then no movie is attempted.
            if (!written.isNull()
                && media::writeStillMovie(written, sound, length, movie, error.get()))
                error->clear();
        },
        [self, error, afterMade = std::move(afterMade)] {
            if (self)
                self->movieMade(*error, afterMade);
        });
}

void PhotoDubViewController::movieMade(const QString &error, const std::function<void()> &afterMade)
{
    if (!error.isEmpty()) {
        core::consoleLog(QStringLiteral("photo dub failed: %1").arg(error));
        alertFailure();
        return;
    }
    // doneBlock is moved out and cleared before the call, so it runs at most once, even if the
    // call re-enters this controller.
    std::function<void(const QUrl &)> done = std::move(doneBlock);
    doneBlock = nullptr;
    if (done)
        done(QUrl::fromLocalFile(oaname(2)));
    // Closes the navigation stack if the screen is on one, otherwise the screen itself.
    if (ui::NavigationController *navigation = navigationController())
        navigation->dismissViewController(true);
    else
        dismissViewController(true);
    // Runs last, after the dismissal; the microphone-stopped notice comes through here.
    if (afterMade)
        afterMade();
}

#include "moc_PhotoDubViewController.cpp"
