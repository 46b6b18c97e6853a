/*
 * Drives the dubbing screen through its window as a user would, and gives tests helpers to check
 * what was recorded. DubScreenUser opens the screen from the host's main screen through the action
 * sheet and keeps the shown DubViewController in `dub`; the other members read or tap through that
 * pointer, so open must succeed first. Recording taps record, lets capture-clock time pass and
 * taps again. The free functions parse the stopped-microphone alert, read WAV or ffmpeg-decoded
 * samples and estimate a tone's pitch from its upward zero crossings.
 */
#include "tests/dubbing/DubScreenUser.h"

#include "dubbing/MixSetViewController.h"
#include "dubbing/PhotoDubViewController.h"
#include "dubbing/Wav.h"
#include "platform/capture/CaptureClock.h"
#include "platform/media/Player.h"
#include "platform/media/PlayerItem.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/FloatSlider.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "tests/ClipFixtures.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QAbstractButton>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The longest wait, in milliseconds, for the player to become ready, for a recording to finish and
// for the screen to close.
constexpr int kDubScreenWaitMs = 30000;

// The alert shown over `window` now, or null.
ui::AlertView *shownAlert(QWidget *window)
{
    // When several alerts are visible, the first in findChildren order is returned.
    for (ui::AlertView *shown : window->findChildren<ui::AlertView *>()) {
        if (shown->isVisible())
            return shown;
    }
    return nullptr;
}

// Taps a dubbing screen's record button and waits, one turn of the event loop at a time, until
// its recorder records; fails the running test when a step fails, or when the button, now the
// stop button, is covered in the turn the recording begins: nothing that was over the screen
// while the microphone opened may still be there once it records.
template <typename Screen> void tapRecordUntilRecording(Screen *dub)
{
    // The ASSERTs here return only from this function, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test.
    ASSERT_TRUE(userinput::tap(dub->btn()));
    // Polls one event turn at a time so that the reachability check below runs in the same turn
    // that recording begins.
    const bool recording = testsupport::runEventTurnsUntil(
        [dub] { return dub->audioRecorder() && dub->audioRecorder()->isRecording(); });
    const ui::AlertView *alert = shownAlert(dub->view()->window());
    // The failure message carries isdubbegin and any alert's text, to show why recording never
    // began.
    ASSERT_TRUE(recording) << "recording " << dub->isdubbegin << ", alert "
                           << (alert ? alert->message().toStdString() : std::string("none"));
    EXPECT_TRUE(userinput::reachable(dub->btn())) << "the stop button is covered";
}

} // namespace

DubScreenUser::DubScreenUser(MainScreenHost &host)
    : host(host)
{
}

void DubScreenUser::useMicrophone(const QString &spec)
{
    testenv::replace("REELHUE_MICROPHONE", spec.toUtf8());
}

void DubScreenUser::open(int item)
{
    // The sheet appears only after events run, so it is polled for until it is visible.
    ASSERT_TRUE(userinput::tap(host.screen->btn2()));
    ui::ActionSheet *sheet = nullptr;
    ASSERT_TRUE(testsupport::runEventsUntil([&] {
        sheet = windowOf(host)->findChild<ui::ActionSheet *>();
        return sheet && sheet->isVisible();
    }));
    // A bad index fails the test here instead of asking the sheet for a button it lacks.
    ASSERT_LT(item, sheet->itemCount());
    ASSERT_TRUE(userinput::tap(sheet->itemButton(item)));
    // `dub` is reassigned on every pass and stays null unless the presented controller is a
    // navigation controller topped by a DubViewController.
    ASSERT_TRUE(testsupport::runEventsUntil([this] {
        auto *navigation
            = qobject_cast<ui::NavigationController *>(host.screen->presentedViewController());
        dub = navigation ? qobject_cast<DubViewController *>(navigation->topViewController())
                         : nullptr;
        return dub && dub->isVisible();
    }));
}

bool DubScreenUser::recordingFinished() const
{
    // False while the recorder object still exists or isdubbegin is set, and also false when `dub`
    // is null.
    return dub && !dub->audioRecorder() && !dub->isdubbegin;
}

bool DubScreenUser::waitForPlayer() const
{
    return testsupport::runEventsUntil(
        [this] {
            // The view and its player are looked up again on each pass, since either may not exist
            // yet.
            const media::Player *player = dub->vview() ? dub->vview()->player() : nullptr;
            const auto item = player ? player->currentItem() : nullptr;
            return item && item->status() == media::PlayerItem::Status::ReadyToPlay;
        },
        kDubScreenWaitMs);
}

void DubScreenUser::record(double seconds)
{
    ASSERT_TRUE(waitForPlayer());
    ASSERT_NO_FATAL_FAILURE(tapRecordUntilRecording(dub.data()));
    // Taken after recording has begun, so the wait counts only capture time spent recording.
    const double start = capture::captureClock();
    // The timeout is the span plus 5 s (2.5 s gives 7500 ms). The result is not checked, so a
    // stalled clock only delays the stop tap.
    testsupport::runEventsUntil(
        [&] { return capture::captureClock() >= start + seconds; }, int(seconds * 1000) + 5000);
    ASSERT_TRUE(userinput::tap(dub->btn()));
    ASSERT_TRUE(
        testsupport::runEventsUntil([this] { return recordingFinished(); }, kDubScreenWaitMs));
}

void DubScreenUser::tapDone()
{
    // Each bar-button tap needs `dub` to be set and inside a navigation controller.
    ui::NavigationBar *bar = dub->navigationController()->navigationBar();
    ASSERT_TRUE(userinput::tap(bar->buttonFor(dub->doneItem())));
}

void DubScreenUser::tapCancel()
{
    ui::NavigationBar *bar = dub->navigationController()->navigationBar();
    ASSERT_TRUE(userinput::tap(bar->buttonFor(dub->cancelItem())));
}

void DubScreenUser::tapSettings()
{
    ui::NavigationBar *bar = dub->navigationController()->navigationBar();
    ASSERT_TRUE(userinput::tap(bar->buttonFor(dub->settingsItem())));
    // Returns once the mix pop-over's first slider is visible, which slideVolume then relies on.
    ASSERT_TRUE(testsupport::runEventsUntil(
        [this] { return dub->mixset() && dub->mixset()->slider1->isVisible(); }));
}

bool DubScreenUser::closed() const
{
    return testsupport::runEventsUntil(
        [this] { return !host.screen->presentedViewController(); }, kDubScreenWaitMs);
}

ui::AlertView *DubScreenUser::alert() const
{
    return shownAlert(windowOf(host));
}

void DubScreenUser::slideVolume(int slider, float value)
{
    // Any index other than 0 selects slider2.
    ui::FloatSlider *control = slider == 0 ? dub->mixset()->slider1 : dub->mixset()->slider2;
    // Finds the first pixel column from the left whose reading is at least `value`, or the width
    // when none is.
    int x = 0;
    while (x < control->width() && control->valueAt(x) < value)
        ++x;
    // The drag starts on the thumb's centre and keeps its y, so the finger moves only
    // horizontally.
    const QPoint thumb = control->thumbRect().center().toPoint();
    ASSERT_TRUE(userinput::drag(control, thumb, QPoint(x, thumb.y())));
}

::testing::AssertionResult lastsWithin(double seconds, const RecordedSpan &span, double slack)
{
    // The bounds are inclusive and widened by `slack` on both sides: span 2.0 to 2.4 with slack
    // 0.1 accepts 1.9 to 2.5.
    if (seconds >= span.least - slack && seconds <= span.most + slack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << seconds << " s is not within " << span.least << " to "
                                         << span.most << " s, give or take " << slack << " s";
}

void recordOverPhoto(PhotoDubViewController *dub, double seconds, RecordedSpan *span)
{
    // Read before the start tap, so the upper bound includes the latency of the tap and of
    // starting up.
    const double before = capture::captureClock();
    ASSERT_NO_FATAL_FAILURE(tapRecordUntilRecording(dub));
    const double start = capture::captureClock();
    testsupport::runEventsUntil(
        [&] { return capture::captureClock() >= start + seconds; }, int(seconds * 1000) + 5000);
    ASSERT_TRUE(userinput::tap(dub->btn()));
    if (span)
        *span = RecordedSpan{seconds, capture::captureClock() - before};
}

std::optional<double> keptSeconds(const QString &message, const QString &keptAs)
{
    // The pattern must match the whole message, with exactly one decimal digit. `keptAs` is
    // escaped so its punctuation matches literally.
    const QRegularExpression told(
        QStringLiteral("^The microphone stopped delivering, so the recording ended there\\. The "
                       "(\\d+\\.\\d) seconds recorded before it are %1\\.$")
            .arg(QRegularExpression::escape(keptAs)));
    const auto match = told.match(message);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toDouble();
}

std::vector<int16_t> wavSamples(const QString &path, unsigned *channels, unsigned *rate)
{
    unsigned frames = 0;
    // wavOpenInput fills in `channels`, `rate` and the frame count.
    std::FILE *file = wavOpenInput(QFile::encodeName(path).constData(), channels, rate, &frames);
    if (!file)
        return {};
    std::vector<int16_t> samples(size_t(frames) * *channels);
    // Shrinks to the samples actually read, so a truncated file yields fewer.
    samples.resize(std::fread(samples.data(), sizeof(int16_t), samples.size(), file));
    std::fclose(file);
    return samples;
}

double toneFrequency(const std::vector<int16_t> &samples, unsigned channels, unsigned rate)
{
    // At least two frames are needed to see a crossing.
    if (channels == 0 || samples.size() < 2 * channels)
        return 0;
    // Where the tone sounds: from the first to the last sample at a quarter of its peak or more.
    // Silence before or after it (a microphone that starts delivering a little after the tap,
    // a stop on a loaded machine) is no part of its pitch; a gap inside it still takes away
    // crossings and lowers the figure.
    int peak = 0;
    // Only the first channel is read: the index steps by `channels`.
    for (size_t i = 0; i < samples.size(); i += channels)
        peak = std::max(peak, std::abs(int(samples[i])));
    size_t first = samples.size(), last = 0;
    for (size_t i = 0; i < samples.size(); i += channels) {
        if (4 * std::abs(int(samples[i])) >= peak) {
            first = std::min(first, i);
            last = i;
        }
    }
    // Silence, or a single loud frame, leaves no span to measure.
    if (peak == 0 || last <= first)
        return 0;
    int crossings = 0;
    for (size_t i = first + channels; i <= last; i += channels)
        crossings += samples[i - channels] < 0 && samples[i] >= 0 ? 1 : 0;
    // Upward crossings divided by the span in seconds. A 1000 Hz tone over 44100 frames at 44100
    // Hz gives about 1000 crossings over 1 s, so about 1000.
    return crossings / (double((last - first) / channels) / rate);
}

std::vector<int16_t> decodedSound(const QString &movie, double seconds)
{
    // The folder and its raw file are deleted when `folder` goes out of scope, after the read.
    QTemporaryDir folder;
    const QString raw = folder.filePath(QStringLiteral("sound.raw"));
    // ffmpeg drops the video and writes the first `seconds` as raw mono 16-bit little-endian
    // samples at 44100 Hz.
    if (!testsupport::runTool(QStringLiteral("ffmpeg"),
            {"-v", "error", "-y", "-i", movie, "-vn", "-t", QString::number(seconds), "-ac", "1",
                "-ar", "44100", "-f", "s16le", raw}))
        return {};
    QFile file(raw);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // Halving the byte count drops an odd trailing byte.
    std::vector<int16_t> samples(size_t(bytes.size()) / 2);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}
