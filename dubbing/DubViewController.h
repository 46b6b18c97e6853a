#pragma once

#include "dubbing/DubSoundSources.h"
#include "dubbing/MixSetViewController.h"
#include "dubbing/VolChange.h"
#include "editor/SLVideoView.h"
#include "editor/SLVideoViewDelegate.h"
#include "editor/SubEventDelegate.h"
#include "editor/VScrubber.h"
#include "platform/capture/AudioRecorder.h"
#include "platform/capture/DeviceOpening.h"
#include "platform/media/Asset.h"
#include "platform/ui/Button.h"
#include "platform/ui/MediaPickerController.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace ui {
class BarButtonItem;
}

// The dubbing screen: puts a new sound under a video. The user records a voice from the
// microphone while the muted video plays, or takes a song of the music library, one of the
// app's own tracks or the sound of another video from the photo library, cut to size on the
// trim screen. In mix mode the new sound is laid over the
// opener's music, with the two volumes set in the mix pop-over. "Done" writes the new sound
// as "ao2.wav" in the temporary folder and reports its path with index 0; Cancel, or Done
// without a new sound, reports nothing. A recording, a cut or a mix that fails leaves the
// previous sound and tells the user. Shown in a navigation controller, which it dismisses
// when it ends. The opener sets the properties above `isdubbegin` before the view loads.
// Main thread only.
class DubViewController : public ui::ViewController,
                          public SLVideoViewDelegate,
                          public SubEventDelegate,
                          public VolChange,
                          public capture::AudioRecorderDelegate,
                          public ui::MediaPickerControllerDelegate {
    Q_OBJECT
public:
    // `trimScreen` makes the trim screen a chosen sound is cut on.
    explicit DubViewController(SoundTrimScreen trimScreen, QObject *parent = nullptr);
    ~DubViewController() override;

    std::shared_ptr<media::Asset> asset; // the video to dub; it limits a chosen sound's length
    std::shared_ptr<media::Asset> assetv; // the video whose pictures the preview shows
    std::shared_ptr<media::Asset> asseta; // mix mode: the music under the new sound
    QString apath; // mix mode: that music as a 16-bit WAV at 44100 Hz
    int ismix = 0;
    SubEventDelegate *delegate = nullptr; // not owned

    int isdubbegin = 0; // 1 while recording
    int isdub = 0; // 1 once a new sound exists
    int aonum = 0; // the current sound file: 0 "ao0.m4a", 1 "ao1.m4a"
    int toggle = 0; // the record button's blink phase
    float s1volumn = 1; // the new sound's volume
    float s2volumn = 1; // the music's volume

    // The working files in the temporary folder: 0 "ao0.m4a", 1 "ao1.m4a", 2 "ao2.wav",
    // 3 "temp1.wav", any other "temp2.wav".
    static QString oaname(int number);

    SLVideoView *vview() const { return m_vview; }
    VScrubber *sc() const { return m_sc; }
    ui::Button *btn() const { return m_btn; }
    ui::Button *btnmusic() const { return m_btnmusic; }
    ui::Button *btnfilm() const { return m_btnfilm; }
    ui::Button *btntrack() const { return m_btntrack; }
    ui::Button *playButton() const { return m_play; }
    ui::BarButtonItem *cancelItem() const { return m_cancelItem; }
    ui::BarButtonItem *doneItem() const { return m_doneItem; }
    ui::BarButtonItem *settingsItem() const { return m_settingsItem; }
    MixSetViewController *mixset() const { return m_mixset; }
    capture::AudioRecorder *audioRecorder() const { return m_audioRecorder.get(); }

    // The record button: starts a recording, or ends the one running.
    void ondubvoice();
    // A song of the music library, cut on the trim screen.
    void ondubmusic();
    // The sound of a video from the photo library, cut on the trim screen.
    void ondubfilm();
    // One of the app's own tracks, from the track browser, cut on the trim screen.
    void ontrack();
    void presentPhotoPickerForGroupWithURL(const QUrl &group);
    void play();
    // The mix pop-over under the settings button.
    void settings();
    void done();
    void cancel();
    // Whether the microphone may be used; tells the user when not.
    bool candub();
    void enddub();
    void checkState();
    // The preview: the video's pictures with the current sound (and the music in mix mode).
    void changeAss();
    // Centres `view` horizontally on the screen, keeping its y and size.
    void centerControl(QWidget *view);

    void playEnd(SLVideoView *view) override;
    void canStartPlaying(SLVideoView *view) override;
    void currentPlayerTimeLengh(double seconds) override;

    // 10: the trim screen's range of the chosen sound; 20: the track browser's chosen track.
    void subevent_index(const QVariant &sender, int index) override;
    void ss1change(float volume) override;
    void ss2change(float volume) override;

    void audioRecorderDidFinishRecording(capture::AudioRecorder *recorder, bool flag) override;
    void audioRecorderEncodeErrorDidOccur(
        capture::AudioRecorder *recorder, const QString &error) override;

    void mediaPicker_didPickMediaItems(
        ui::MediaPickerController *mediaPicker, const QList<media::MediaItem> &mediaItems) override;
    void mediaPickerDidCancel(ui::MediaPickerController *mediaPicker) override;

protected:
    void viewDidLoad() override;

private:
    void buildControls(const core::Rect &picture);
    void buildNavigationItems();
    // Turns the controls that would leave or change the sound off while a recording runs.
    void setControlsEnabled(bool enabled);
    // Opens the microphone off the main thread; Cancel keeps working meanwhile.
    void openMicrophone();
    // The recording over the playing video, on the opened microphone.
    void beginDub(std::shared_ptr<capture::CaptureDeviceInput> microphone);
    void startRecorder(std::shared_ptr<capture::CaptureDeviceInput> microphone);
    // Takes the sound now in the current file: the preview, the volumes, a result for Done.
    void takeNewSound();
    // The new sound's file did not come: the previous one stays current and the user is told.
    void keepPreviousSound();
    // The alert that says a new sound could not be made.
    static void alertFailure();
    void applyVolumes();
    void seekToStart();
    void trimChosenSound(const DubSoundSources::TrimmedSound &trim);
    DubSoundSources::Screen soundSourceScreen(SoundTrimScreen trimScreen);
    // The video's length in seconds.
    float lengthOfAsset() const;

    QPointer<SLVideoView> m_vview;
    QPointer<VScrubber> m_sc;
    QPointer<ui::Button> m_btn, m_btnmusic, m_btnfilm, m_btntrack, m_play;
    ui::BarButtonItem *m_cancelItem = nullptr;
    ui::BarButtonItem *m_doneItem = nullptr;
    ui::BarButtonItem *m_settingsItem = nullptr;
    QPointer<MixSetViewController> m_mixset;
    std::unique_ptr<capture::AudioRecorder> m_audioRecorder;
    QPointer<capture::DeviceOpening> m_microphoneOpening; // while the microphone opens
    QTimer *m_timer = nullptr; // the blink timer while recording
    DubSoundSources m_sources;
};
