// The dubbing screen's recording: the record button, the microphone, the blinking button and
// the end of a recording.

#include "dubbing/DubViewController.h"

#include "dubbing/DubMicrophone.h"
#include "platform/core/ConsoleLog.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageNamed.h"

#include <QFile>

namespace {

// The interval between blink ticks; the stop image changes every second tick (see startRecorder).
constexpr int kBlinkMs = 600;

} // namespace

bool DubViewController::candub()
{
    return dubmicrophone::allowed();
}

void DubViewController::ondubvoice()
{
    if (!m_vview)
        return;
    // A second press while recording ends it, just as the video's end does.
    if (isdubbegin) {
        m_vview->pause();
        seekToStart();
        enddub();
        return;
    }
    if (!candub())
        return;
    openMicrophone();
}

void DubViewController::openMicrophone()
{
    m_vview->pause();
    setControlsEnabled(false);
    // Everything is disabled except Cancel, so the user can still leave while the microphone
    // opens.
    m_cancelItem->setEnabled(true);
    m_microphoneOpening = dubmicrophone::openMicrophone(
        view(), [this](std::shared_ptr<capture::CaptureDeviceInput> microphone) {
            // The controls come back whether or not a microphone came. A recording begins only
            // with a microphone and a screen not already closing.
            setControlsEnabled(true);
            if (microphone && m_vview)
                beginDub(std::move(microphone));
        });
}

void DubViewController::beginDub(std::shared_ptr<capture::CaptureDeviceInput> microphone)
{
    m_vview->pause();
    m_vview->mute();
    m_vview->seekToTime(0);
    // isdubbegin is set before play, so playEnd or canStartPlaying reports during playback end
    // this recording.
    isdubbegin = 1;
    m_vview->play();
    m_vview->setEnabled(false);
    if (m_sc)
        m_sc->setEnabled(false);
    setControlsEnabled(false);
    startRecorder(std::move(microphone));
}

void DubViewController::startRecorder(std::shared_ptr<capture::CaptureDeviceInput> microphone)
{
    // The recording goes to the other file, so the current sound's file stays intact unless the
    // recording succeeds. For example, aonum 0 records into "ao1.m4a".
    aonum = 1 - aonum;
    const QString path = oaname(aonum);
    core::consoleLog(QStringLiteral("start %1").arg(path));
    m_audioRecorder = dubmicrophone::startRecording(path, this, std::move(microphone));
    if (!m_audioRecorder) {
        // Nothing was recorded: the screen goes back to how it was.
        isdubbegin = 0;
        m_vview->pause();
        m_vview->unmute();
        m_vview->setEnabled(true);
        if (m_sc)
            m_sc->setEnabled(true);
        setControlsEnabled(true);
        keepPreviousSound();
        return;
    }
    // The toggle starts at 0 while dubstop1 shows. The first tick sets toggle to 1 and shows
    // dubstop1 again, so the first visible change comes on the second tick, after 1200 ms.
    toggle = 0;
    m_btn->setImage(ui::imageNamed(QStringLiteral("dubstop1.png")));
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &DubViewController::checkState);
    m_timer->start(kBlinkMs);
}

void DubViewController::checkState()
{
    toggle = toggle ? 0 : 1;
    m_btn->setImage(
        ui::imageNamed(toggle ? QStringLiteral("dubstop1.png") : QStringLiteral("dubstop2.png")));
}

void DubViewController::enddub()
{
    // The guard makes a repeated call harmless, such as the video's end after the record button
    // has already ended the recording.
    if (!isdubbegin)
        return;
    if (m_vview) {
        m_vview->unmute();
        m_vview->setEnabled(true);
    }
    // The timer is stopped at once and deleted later; clearing the pointer lets the next recording
    // create a new one.
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    m_btn->setImage(ui::imageNamed(QStringLiteral("dubstart.png")));
    if (m_sc)
        m_sc->setEnabled(true);
    isdubbegin = 0;
    // The file is complete only when the recorder says so; until then the screen cannot be
    // left and no other sound can be started (audioRecorderDidFinishRecording).
    m_btn->setEnabled(false);
    if (m_audioRecorder)
        m_audioRecorder->stop();
}

void DubViewController::audioRecorderEncodeErrorDidOccur(capture::AudioRecorder *, const QString &)
{
    core::consoleLog(QStringLiteral("enc error"));
}

void DubViewController::audioRecorderDidFinishRecording(capture::AudioRecorder *recorder, bool flag)
{
    core::consoleLog(QStringLiteral("rec done"));
    // The delegate is cleared, and the recorder is handed to releaseAfterReport, which leaves
    // m_audioRecorder null.
    if (m_audioRecorder)
        m_audioRecorder->setDelegate(nullptr);
    dubmicrophone::releaseAfterReport(std::move(m_audioRecorder));
    // A recording can also end on its own (the microphone went away).
    if (isdubbegin) {
        if (m_vview)
            m_vview->pause();
        seekToStart();
        enddub();
    }
    setControlsEnabled(true);
    m_btn->setEnabled(true);
    // A failed report or a missing file keeps the previous sound (keepPreviousSound).
    if (flag && QFile::exists(oaname(aonum))) {
        takeNewSound();
        // What was recorded until the microphone stopped is kept; the user hears why it is short.
        if (recorder->microphoneStopped())
            dubmicrophone::tellMicrophoneStopped(QStringLiteral("Dub"), recorder->recordedSeconds(),
                QStringLiteral("the new sound"));
    } else {
        keepPreviousSound();
    }
}

void DubViewController::takeNewSound()
{
    // Volumes are applied only in mix mode; isdub lets Done write an output and lets the volume
    // sliders reach the player.
    changeAss();
    if (ismix)
        applyVolumes();
    isdub = 1;
}

void DubViewController::keepPreviousSound()
{
    // This undoes startRecorder's flip: for example, 0 became 1 at the start and goes back to 0,
    // so "ao0.m4a" stays current.
    aonum = 1 - aonum;
    alertFailure();
}

void DubViewController::setControlsEnabled(bool enabled)
{
    // Covers Cancel, Done and the source buttons, but neither the record nor the play button. Null
    // items, such as the settings item outside mix mode, are skipped.
    for (ui::BarButtonItem *item : {m_cancelItem, m_doneItem, m_settingsItem}) {
        if (item)
            item->setEnabled(enabled);
    }
    for (ui::Button *source : {m_btnmusic.data(), m_btnfilm.data(), m_btntrack.data()}) {
        if (source)
            source->setEnabled(enabled);
    }
}
