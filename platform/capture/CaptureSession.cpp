/*
 * Keeps a list of readers, each pairing an input with the thread that reads it and a shared
 * stopped flag. m_mutex guards that list and the running and configuring state. m_outputMutex
 * guards the outputs and is held across each delivery. Starting, or committing a configuration,
 * starts every reader without a joinable thread. Stopping interrupts each source and joins its
 * thread while holding m_mutex, so a reading thread touches only its own input, its flag and
 * m_outputMutex.
 */
#include "platform/capture/CaptureSession.h"

#include "platform/capture/Libavdevice.h"

#include <algorithm>

namespace capture {

std::shared_ptr<CaptureSession> CaptureSession::create()
{
    return std::shared_ptr<CaptureSession>(new CaptureSession());
}

CaptureSession::~CaptureSession()
{
    // Joins every reading thread before the outputs list and mutexes that their loops use are
    // destroyed.
    stopRunning();
}

bool CaptureSession::canAddInput(const std::shared_ptr<CaptureDeviceInput> &input) const
{
    if (!input)
        return false;
    std::lock_guard lock(m_mutex);
    // Refused when it is the same object or has the same kind as a held input, so a session holds
    // at most one camera and one microphone.
    return std::none_of(m_readers.begin(), m_readers.end(), [&](const Reader &reader) {
        return reader.input == input
            || reader.input->device()->mediaType() == input->device()->mediaType();
    });
}

void CaptureSession::addInput(std::shared_ptr<CaptureDeviceInput> input)
{
    // Checked before taking m_mutex, because canAddInput takes that lock itself.
    if (!canAddInput(input))
        return;
    std::lock_guard lock(m_mutex);
    m_readers.push_back(Reader{std::move(input), {}});
    // Started at once only when running outside a configuration; otherwise startRunning or
    // commitConfiguration starts it later.
    if (m_running && !m_configuring)
        startReader(m_readers.back());
}

void CaptureSession::removeInput(const std::shared_ptr<CaptureDeviceInput> &input)
{
    std::lock_guard lock(m_mutex);
    auto found = std::find_if(m_readers.begin(), m_readers.end(),
        [&](const Reader &reader) { return reader.input == input; });
    if (found == m_readers.end())
        return;
    // The thread is joined before its Reader is erased, because destroying a joinable std::thread
    // terminates the program.
    stopReader(*found);
    m_readers.erase(found);
}

std::vector<std::shared_ptr<CaptureDeviceInput>> CaptureSession::inputs() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::shared_ptr<CaptureDeviceInput>> inputs;
    for (const Reader &reader : m_readers)
        inputs.push_back(reader.input);
    return inputs;
}

void CaptureSession::beginConfiguration()
{
    std::lock_guard lock(m_mutex);
    m_configuring = true;
}

void CaptureSession::commitConfiguration()
{
    std::lock_guard lock(m_mutex);
    m_configuring = false;
    startIdleReaders();
}

void CaptureSession::startRunning()
{
    std::lock_guard lock(m_mutex);
    m_running = true;
    startIdleReaders();
}

void CaptureSession::stopRunning()
{
    std::lock_guard lock(m_mutex);
    m_running = false;
    // Each stop interrupts a source and joins its thread, so this returns only after every reading
    // thread has ended.
    for (Reader &reader : m_readers)
        stopReader(reader);
}

bool CaptureSession::isRunning() const
{
    std::lock_guard lock(m_mutex);
    return m_running;
}

void CaptureSession::addOutput(CaptureOutput *output)
{
    std::lock_guard lock(m_outputMutex);
    if (std::find(m_outputs.begin(), m_outputs.end(), output) == m_outputs.end())
        m_outputs.push_back(output);
}

void CaptureSession::removeOutput(CaptureOutput *output)
{
    // Taking the lock also waits for a delivery to this output that is under way.
    std::lock_guard lock(m_outputMutex);
    m_outputs.erase(std::remove(m_outputs.begin(), m_outputs.end(), output), m_outputs.end());
}

std::optional<CaptureSource::VideoFormat> CaptureSession::videoFormat() const
{
    std::lock_guard lock(m_mutex);
    // Returns the first camera reader's format; under the one-per-kind rule there is at most one.
    for (const Reader &reader : m_readers)
        if (reader.input->device()->hasMediaType(media::MediaType::Video))
            return reader.input->source().videoFormat();
    return std::nullopt;
}

int CaptureSession::audioSampleRate() const
{
    std::lock_guard lock(m_mutex);
    for (const Reader &reader : m_readers)
        if (reader.input->device()->hasMediaType(media::MediaType::Audio))
            return reader.input->source().sampleRate();
    return 0;
}

bool CaptureSession::inputHasStopped(media::MediaType type) const
{
    std::lock_guard lock(m_mutex);
    return std::any_of(m_readers.begin(), m_readers.end(), [&](const Reader &reader) {
        // The flag is set only by a thread that ended with an error, and it is cleared when that
        // reader starts again.
        return reader.input->device()->hasMediaType(type) && reader.stopped->load();
    });
}

void CaptureSession::startIdleReaders()
{
    // A thread whose loop ended on its own but was never joined is still joinable, so its reader
    // is not restarted here. Threads joined by stopRunning are no longer joinable, so they start
    // again.
    if (!m_running || m_configuring)
        return;
    for (Reader &reader : m_readers)
        if (!reader.thread.joinable())
            startReader(reader);
}

void CaptureSession::startReader(Reader &reader)
{
    // resume() clears the interrupt left by a previous stop and drops the timing anchor, so the
    // new thread's media is timed from now.
    reader.input->source().resume();
    reader.stopped->store(false);
    // The lambda holds its own copies of the input and of the flag's shared pointer, so the thread
    // never reads the Reader or takes m_mutex.
    reader.thread = std::thread(
        [this, input = reader.input, stopped = reader.stopped] { readLoop(input, *stopped); });
}

void CaptureSession::stopReader(Reader &reader)
{
    if (!reader.thread.joinable())
        return;
    // Interrupting first makes a blocked read or a wait for a due time give up, so the join can
    // end.
    reader.input->source().interrupt();
    reader.thread.join();
}

void CaptureSession::readLoop(
    const std::shared_ptr<CaptureDeviceInput> &input, std::atomic<bool> &stopped)
{
    CaptureSource &source = input->source();
    // Each sample is delivered under m_outputMutex, so removeOutput cannot return while this
    // output is being called.
    const auto video = [this](VideoSample sample) {
        std::lock_guard lock(m_outputMutex);
        for (CaptureOutput *output : m_outputs)
            output->captureVideo(sample);
    };
    const auto audio = [this](AudioSample sample) {
        std::lock_guard lock(m_outputMutex);
        for (CaptureOutput *output : m_outputs)
            output->captureAudio(sample);
    };
    QString error;
    while (source.readNext(video, audio, &error)) { }
    // An empty error means the source was interrupted by stopReader, so the outputs are not told
    // that the input ended.
    if (error.isEmpty())
        return;
    qCWarning(lcCapture).noquote() << input->device()->localizedName() << error;
    // Marked first, so an output that starts recording after this and asks is told, and one
    // that started before is called below.
    stopped.store(true);
    std::lock_guard lock(m_outputMutex);
    for (CaptureOutput *output : m_outputs)
        output->captureInputEnded(source.mediaType(), error);
}

} // namespace capture
