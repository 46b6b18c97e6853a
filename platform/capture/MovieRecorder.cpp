#include "platform/capture/MovieRecorder.h"

#include "platform/capture/CaptureClock.h"
#include "platform/capture/Libavdevice.h"
#include "platform/capture/RecordingWriter.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/PartialFile.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace capture {

namespace {

using namespace std::chrono_literals;

// Pictures waiting for the encoder beyond this are dropped (the movie repeats the picture
// before them), so a slow machine loses smoothness rather than memory.
constexpr size_t kMaxQueuedPictures = 90;
// How long after the stop the recorder waits for media captured before the stop to arrive.
constexpr double kStopGraceSeconds = 1.0;
constexpr auto kPoll = 50ms;

} // namespace

struct MovieRecorder::Item {
    enum class Kind { Video, Audio, Ended } kind;
    VideoSample video;
    AudioSample audio;
    media::MediaType endedType = media::MediaType::Video;
};

struct MovieRecorder::Recording {
    QString partial;
    int orientation = 1;
    double start = 0;
    double stop = std::numeric_limits<double>::infinity();
    bool stopped = false;
    bool failed = false;
    std::optional<CaptureSource::VideoFormat> video;
    int audioRate = 0;
    std::deque<Item> items;
    size_t queuedPictures = 0;
};

std::shared_ptr<MovieRecorder> MovieRecorder::create(std::shared_ptr<CaptureSession> session,
    const QString &outputFile, media::MovieWriter::Container container, int audioBitRate)
{
    std::shared_ptr<MovieRecorder> recorder(
        new MovieRecorder(session, outputFile, container, audioBitRate));
    session->addOutput(recorder.get());
    return recorder;
}

MovieRecorder::MovieRecorder(std::shared_ptr<CaptureSession> session, QString outputFile,
    media::MovieWriter::Container container, int audioBitRate)
    : m_session(std::move(session))
    , m_outputFile(std::move(outputFile))
    , m_container(container)
    , m_audioBitRate(audioBitRate)
    , m_worker([this] { work(); })
{
}

MovieRecorder::~MovieRecorder()
{
    m_session->removeOutput(this);
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
        m_wake.notify_all();
    }
    m_worker.join();
}

bool MovieRecorder::recordsVideo() const
{
    return m_session->videoFormat().has_value();
}

bool MovieRecorder::recordsAudio() const
{
    return m_session->audioSampleRate() > 0;
}

bool MovieRecorder::isRecording() const
{
    std::lock_guard lock(m_mutex);
    return m_current && !m_current->stopped && !m_current->failed;
}

void MovieRecorder::startRecordingWithOrientation(int orientation)
{
    if (isRecording())
        return;
    auto recording = std::make_shared<Recording>();
    recording->partial = core::partialFilePath(m_outputFile, QStringLiteral("recording"));
    recording->orientation = orientation;
    recording->video = m_session->videoFormat();
    recording->audioRate = m_session->audioSampleRate();
    // Pictures are still worth recording after the microphone stopped: without sound.
    if (recording->video && m_session->inputHasStopped(media::MediaType::Audio))
        recording->audioRate = 0;
    recording->start = captureClock();
    {
        std::lock_guard lock(m_mutex);
        m_recordings.push_back(recording);
        m_current = recording;
        m_wake.notify_all();
    }
    // A device that stopped before this recording began is never heard from again: the
    // recording hears of it here instead. One that stops from now on is heard of as it stops
    // (the session marks it before telling its outputs); being told twice does no harm.
    for (auto type : {media::MediaType::Video, media::MediaType::Audio})
        if (m_session->inputHasStopped(type))
            enqueue(Item{Item::Kind::Ended, {}, {}, type});
}

void MovieRecorder::stopRecording()
{
    std::lock_guard lock(m_mutex);
    if (!m_current || m_current->stopped)
        return;
    m_current->stopped = true;
    m_current->stop = captureClock();
    m_wake.notify_all();
}

void MovieRecorder::enqueue(Item item)
{
    std::lock_guard lock(m_mutex);
    if (!m_current)
        return;
    if (item.kind == Item::Kind::Video) {
        if (m_current->queuedPictures >= kMaxQueuedPictures)
            return;
        ++m_current->queuedPictures;
    }
    m_current->items.push_back(std::move(item));
    m_wake.notify_all();
}

void MovieRecorder::captureVideo(const VideoSample &sample)
{
    enqueue(Item{Item::Kind::Video, sample, {}, {}});
}

void MovieRecorder::captureAudio(const AudioSample &sample)
{
    enqueue(Item{Item::Kind::Audio, {}, sample, {}});
}

void MovieRecorder::captureInputEnded(media::MediaType type, const QString &)
{
    // Why it stopped is the session's to log; the recording needs only which device it was.
    enqueue(Item{Item::Kind::Ended, {}, {}, type});
}

void MovieRecorder::report(std::function<void(MovieRecorder &, MovieRecorderDelegate &)> call)
{
    core::mainQueue().async([weak = weak_from_this(), call = std::move(call)] {
        auto self = weak.lock();
        if (self && self->m_delegate)
            call(*self, *self->m_delegate);
    });
}

void MovieRecorder::work()
{
    while (true) {
        std::shared_ptr<Recording> recording;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit || !m_recordings.empty(); });
            if (m_quit)
                return;
            recording = m_recordings.front();
        }
        const RecordingOutcome outcome = record(*recording);
        const QString &error = outcome.error;
        if (!error.isEmpty())
            QFile::remove(recording->partial);
        {
            std::lock_guard lock(m_mutex);
            m_recordings.pop_front();
            if (m_current == recording)
                m_current = nullptr;
            if (m_quit)
                return;
        }
        if (!error.isEmpty())
            qCWarning(lcCapture).noquote() << "recording failed:" << error;
        report(
            [output = m_outputFile, outcome](MovieRecorder &self, MovieRecorderDelegate &delegate) {
                delegate.recorderRecordingDidFinish(&self, output, outcome);
            });
    }
}

RecordingOutcome MovieRecorder::record(Recording &recording)
{
    RecordingWriter::Settings settings;
    {
        std::lock_guard lock(m_mutex);
        settings.path = recording.partial;
        settings.video = recording.video;
        settings.audioRate = recording.audioRate;
        settings.audioBitRate = m_audioBitRate;
        settings.container = m_container;
        settings.start = recording.start;
        if (recording.video)
            settings.transform = transformForCaptureOrientation(
                recording.orientation, recording.video->width, recording.video->height);
    }
    QString error;
    RecordingOutcome outcome;
    auto writer = RecordingWriter::create(settings, &error);
    const auto fail = [&](const QString &why) {
        std::lock_guard lock(m_mutex);
        recording.failed = true;
        outcome.error = why;
        return outcome;
    };
    if (!writer)
        return fail(error);
    report([](MovieRecorder &self, MovieRecorderDelegate &delegate) {
        delegate.recorderRecordingDidBegin(&self);
    });

    // The recording ends once each input has delivered media from the stop on, or the inputs
    // stayed quiet for a while after the stop.
    bool picturesPastStop = !settings.video;
    bool soundPastStop = settings.audioRate <= 0;
    double stop = 0;
    while (true) {
        std::deque<Item> items;
        bool stopped = false;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait_for(lock, kPoll, [&] { return m_quit || !recording.items.empty(); });
            if (m_quit) {
                recording.failed = true;
                outcome.error = QStringLiteral("the recorder went away");
                return outcome;
            }
            items.swap(recording.items);
            recording.queuedPictures = 0;
            stopped = recording.stopped;
            stop = recording.stop;
        }
        for (const Item &item : items) {
            bool ok = true;
            if (item.kind == Item::Kind::Video) {
                ok = writer->addVideo(item.video, stop, &error);
                picturesPastStop = picturesPastStop || item.video.time >= stop;
            } else if (item.kind == Item::Kind::Audio) {
                ok = writer->addAudio(item.audio, stop, &error);
                soundPastStop = soundPastStop
                    || item.audio.time + double(item.audio.frameCount()) / item.audio.sampleRate
                        >= stop;
            } else if (item.endedType == media::MediaType::Video ? bool(settings.video)
                                                                 : settings.audioRate > 0) {
                // Nothing more comes from that device: the recording ends where its media
                // ends, unless it was stopped before that. The other device's media may already
                // be written past that point (a busy machine hands over pictures later than
                // sound), and written media stays: the take then ends where that ends, so it
                // lasts as long as the recording reports.
                const double end = std::max(writer->writtenUntil(media::MediaType::Video),
                    writer->writtenUntil(media::MediaType::Audio));
                if (!outcome.stoppedDevice && end < stop) {
                    outcome.stoppedDevice = item.endedType;
                    stop = end;
                    stopped = true;
                    std::lock_guard lock(m_mutex);
                    recording.stopped = true;
                    recording.stop = stop;
                }
                (item.endedType == media::MediaType::Video ? picturesPastStop : soundPastStop)
                    = true;
            }
            if (!ok)
                return fail(error);
        }
        if (stopped
            && ((picturesPastStop && soundPastStop) || captureClock() > stop + kStopGraceSeconds))
            break;
    }
    if (outcome.stoppedDevice && !writer->holdsMedia())
        return fail(QStringLiteral("the %1 stopped delivering before anything was recorded")
                        .arg(*outcome.stoppedDevice == media::MediaType::Video
                                ? QStringLiteral("camera")
                                : QStringLiteral("microphone")));
    if (!writer->finish(stop, &error))
        return fail(error);
    writer.reset();
    if (std::rename(QFile::encodeName(recording.partial).constData(),
            QFile::encodeName(m_outputFile).constData())
        != 0)
        return fail(QStringLiteral("cannot move the finished movie to %1").arg(m_outputFile));
    outcome.seconds = stop - recording.start;
    return outcome;
}

} // namespace capture
