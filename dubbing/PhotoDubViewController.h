#pragma once

#include "dubbing/DubSoundSources.h"
#include "editor/SubEventDelegate.h"
#include "platform/capture/AudioRecorder.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/MediaPickerController.h"
#include "platform/ui/ViewController.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

// The photo dubbing screen: turns a still photo into a movie with sound. The user records a
// voice over the photo, or takes a song of the music library, one of the app's own tracks or
// the sound of a video from the photo library, cut on the trim screen. The movie, "im.mp4" in
// the temporary folder, shows the photo for the sound's length with the sound copied as it is;
// it is handed to `doneBlock` once and the screen then closes the navigation stack it is on.
// A recording, a cut or a movie that fails tells the user, reaches no `doneBlock` and leaves the
// screen as it was. The opener sets `image` and `doneBlock` before the view loads. Main thread
// only.
class PhotoDubViewController : public ui::ViewController,
                               public SubEventDelegate,
                               public capture::AudioRecorderDelegate,
                               public ui::MediaPickerControllerDelegate {
    Q_OBJECT
public:
    // `trimScreen` makes the trim screen a chosen sound is cut on.
    explicit PhotoDubViewController(SoundTrimScreen trimScreen, QObject *parent = nullptr);
    ~PhotoDubViewController() override;

    QImage image; // the photo: upright, its long side at most 1024
    std::function<void(const QUrl &movie)> doneBlock; // called once with "im.mp4"
    int isdubbegin = 0; // 1 while recording
    int toggle = 0; // timer ticks while recording

    void setImage(const QImage &picture) { image = picture; }
    void setDoneBlock(std::function<void(const QUrl &movie)> block)
    {
        doneBlock = std::move(block);
    }

    // The working files in the temporary folder: 0 "ao0.m4a" (the sound), 1 "im.jpg" (the
    // photo), 2 "im.mp4" (the movie), 3 "temp1.wav", any other "temp2.wav".
    static QString oaname(int number);

    ui::ImageView *imageView() const { return m_imageView; }
    QLabel *label() const { return m_label; }
    ui::Button *btn() const { return m_btn; }
    ui::Button *btnmusic() const { return m_btnmusic; }
    ui::Button *btnfilm() const { return m_btnfilm; }
    ui::Button *btntrack() const { return m_btntrack; }
    capture::AudioRecorder *audioRecorder() const { return m_audioRecorder.get(); }

    // The record button: starts a recording, or ends the one running.
    void onrecord();
    void ondubmusic();
    void ondubfilm();
    void ontrack();
    void presentPhotoPickerForGroupWithURL(const QUrl &group);
    // Whether the microphone may be used; tells the user when not.
    bool candub();
    // Centres `view` horizontally on the screen, keeping its y and size.
    void centerControl(QWidget *view);
    void checkState();
    void enddub();

    // 10: the trim screen's range of the chosen sound; 20: the track browser's chosen track.
    void subevent_index(const QVariant &sender, int index) override;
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
    DubSoundSources::Screen soundSourceScreen(SoundTrimScreen trimScreen);
    // Turns off what would leave the screen or change the sound while a recording runs.
    void setControlsEnabled(bool enabled);
    // The recording on the opened microphone.
    void beginRecording(std::shared_ptr<capture::CaptureDeviceInput> microphone);
    void trimChosenSound(const DubSoundSources::TrimmedSound &trim);
    // Makes "im.mp4" of the photo and "ao0.m4a" with the picture lasting `seconds`, on a
    // worker thread while the screen shows that it is busy, then hands it on, closes and runs
    // `afterMade`; tells the user when the movie cannot be made.
    void finishMovie(double seconds, std::function<void()> afterMade = nullptr);
    // The end of finishMovie: `error` says why no movie was made, empty when it was.
    void movieMade(const QString &error, const std::function<void()> &afterMade);
    static void alertFailure();

    QPointer<ui::ImageView> m_imageView;
    QPointer<QLabel> m_label;
    QPointer<ui::Button> m_btn, m_btnmusic, m_btnfilm, m_btntrack;
    std::unique_ptr<capture::AudioRecorder> m_audioRecorder;
    QTimer *m_timer = nullptr; // the label's timer while recording
    double m_recorded = 0; // the length of the recording that is ending
    DubSoundSources m_sources;
};
