#pragma once

#include "dubbing/DubViewController.h"
#include "tests/tools/MainScreenHost.h"

#include <QPointer>
#include <QString>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace ui {
class AlertView;
}

// A user of the dubbing screen as the main screen opens it: taps "Dub" and the sheet's item,
// then the screen's record button, its bar buttons and the mix pop-over's sliders, all through
// the window. The microphone is the synthetic one the test names.
class DubScreenUser {
public:
    explicit DubScreenUser(MainScreenHost &host);

    // Sets REELHUE_MICROPHONE (an FFmpeg input spec).
    static void useMicrophone(const QString &spec);

    // Taps the main screen's "Dub" and the sheet's item `item` (0 "Dub", 1 "Mix"); waits until
    // the dubbing screen shows. Fails the running test when it does not.
    void open(int item);
    // Waits until the screen's player is ready with its current item: a recording started
    // before then ends as soon as the item is ready, as a new item ends one.
    bool waitForPlayer() const;
    // Taps record, lets the microphone run for `seconds` of capture time while the screen
    // records, taps record again and waits until the recorder is done with the file.
    void record(double seconds);
    // Waits until the recorder is done with the file (also a recording that ended on its own).
    bool recordingFinished() const;
    // Taps the navigation bar's Done, Cancel or mix settings button.
    void tapDone();
    void tapCancel();
    void tapSettings();
    // Whether the dubbing screen was dismissed (waits for it).
    bool closed() const;
    // The alert shown over the window now, or null.
    ui::AlertView *alert() const;
    // Moves a mix slider (0 voice, 1 music) with a finger to where it reads about `value`.
    void slideVolume(int slider, float value);

    MainScreenHost &host;
    QPointer<DubViewController> dub;
};

class PhotoDubViewController;

// How long a recording a test stopped can last: at least the capture time the test let pass,
// at most the capture time from just before the tap that started it to just after the tap
// that stopped it, which a loaded machine stretches.
struct RecordedSpan {
    double least = 0;
    double most = 0;
};

// Passes when `seconds` lies within `span`, give or take `slack`.
::testing::AssertionResult lastsWithin(double seconds, const RecordedSpan &span, double slack);

// Taps the photo dubbing screen's record button, lets the microphone run for `seconds` of
// capture time and taps it again; fails the running test when a step does. `span`, when
// given, receives how long the recording can last.
void recordOverPhoto(PhotoDubViewController *dub, double seconds, RecordedSpan *span = nullptr);

// The seconds an alert says were kept when the microphone stopped, as `keptAs`; nothing when
// the message is not that one.
std::optional<double> keptSeconds(const QString &message, const QString &keptAs);

// The samples of a 16-bit PCM WAV file, interleaved; empty when it is not one. `channels` and
// `rate` get its format.
std::vector<int16_t> wavSamples(const QString &path, unsigned *channels, unsigned *rate);

// The frequency of the first channel of interleaved `samples` at `rate`, from its upward
// zero crossings where it sounds: silence before and after the tone is left out, silence
// inside it lowers the figure. 0 for silence.
double toneFrequency(const std::vector<int16_t> &samples, unsigned channels, unsigned rate);

// The first `seconds` of a movie's sound as 16-bit mono samples at 44100 Hz, decoded by the
// ffmpeg command; empty when it has none.
std::vector<int16_t> decodedSound(const QString &movie, double seconds);
