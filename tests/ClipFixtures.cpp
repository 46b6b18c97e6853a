#include "tests/ClipFixtures.h"

#include "platform/media/ExportSession.h"
#include "platform/media/MutableComposition.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>

namespace testsupport {

bool runTool(const QString &program, const QStringList &arguments, QString *output)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return false;
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString fixtureDirectory()
{
    static QTemporaryDir dir;
    return dir.path();
}

namespace {

// Tests run in several processes, so clips made by the ffmpeg command are kept for the whole
// build tree in a shared folder, under a name that carries a digest of all that makes them
// (`key`), and copied into the process's own fixture folder, which the cases of that process
// share: a case that changes a clip changes a copy of its own. A clip is written under a name
// of its own and renamed into place, so processes running at once never see half of one.
QString sharedFfmpegClip(const QString &name, const QByteArray &key, const QStringList &arguments)
{
    const QString path = QDir(fixtureDirectory()).filePath(name);
    if (QFile::exists(path))
        return path;
    const QDir shared(qEnvironmentVariable("REELHUE_TEST_HOME") + QStringLiteral("/clips"));
    const QString digest = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16);
    const QString cached = shared.filePath(digest + '-' + name);
    if (!QFile::exists(cached)) {
        const QString partial = shared.filePath(
            QStringLiteral("partial-%1-%2").arg(QCoreApplication::applicationPid()).arg(name));
        if (!shared.mkpath(QStringLiteral("."))
            || !runTool("ffmpeg", arguments + QStringList{partial})
            || std::rename(
                   QFile::encodeName(partial).constData(), QFile::encodeName(cached).constData())
                != 0) {
            QFile::remove(partial);
            return {};
        }
    }
    return QFile::copy(cached, path) ? path : QString();
}

} // namespace

QString ffmpegClip(const QString &name, const QStringList &inputs, const QStringList &options)
{
    QStringList args{"-hide_banner", "-loglevel", "error", "-y"};
    for (const QString &input : inputs)
        args << "-f"
             << "lavfi"
             << "-i" << input;
    args << options;
    return sharedFfmpegClip(name, args.join('\n').toUtf8(), args);
}

QString withDisplayRotation(const QString &name, const QString &source, int degrees)
{
    QFile sourceFile(source);
    if (!sourceFile.open(QIODevice::ReadOnly))
        return {};
    // ffmpeg writes the rotation a "rotate" tag asks for only when it copies the streams, and
    // stores a tag of 270 as a rotation of -90.
    const QStringList options{"-c", "copy", "-metadata:s:v:0",
        QStringLiteral("rotate=%1").arg((degrees % 360 + 360) % 360)};
    // The source's own path differs from process to process; its bytes make the copy.
    const QByteArray key = sourceFile.readAll() + options.join('\n').toUtf8();
    return sharedFfmpegClip(
        name, key, QStringList{"-hide_banner", "-loglevel", "error", "-y", "-i", source} + options);
}

namespace {

const QStringList kVideoOptions{"-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "ultrafast"};
const QStringList kAudioOptions{"-c:a", "aac", "-ac", "2", "-ar", "44100"};

// A picture that brightens by 15 grey levels a second, `pictureSeconds` long, with a tone of
// `soundSeconds`; encoded without loss so the greys stay exact.
QString clock(const QString &name, double pictureSeconds, double soundSeconds)
{
    return ffmpegClip(name,
        {QStringLiteral("color=c=black:size=160x120:rate=30:duration=%1,format=rgb24,"
                        "geq=r='15*T':g='15*T':b='15*T'")
                .arg(pictureSeconds),
            QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1").arg(soundSeconds)},
        QStringList{"-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "ultrafast", "-qp", "0"}
            + kAudioOptions);
}

} // namespace

QString barsWithTone()
{
    return ffmpegClip("bars.mp4",
        {"smptebars=size=160x120:rate=30", "sine=frequency=440:sample_rate=44100"},
        kVideoOptions + kAudioOptions + QStringList{"-t", "10"});
}

QString barsWithoutAudio()
{
    return ffmpegClip("bars-silent.mp4", {"smptebars=size=160x120:rate=30"},
        kVideoOptions + QStringList{"-t", "10"});
}

QString shortClip()
{
    return ffmpegClip("short.mp4",
        {"smptebars=size=160x120:rate=30", "sine=frequency=440:sample_rate=44100"},
        kVideoOptions + kAudioOptions + QStringList{"-t", "0.5"});
}

QString solidColour(const QString &colour)
{
    QString name = colour;
    name.remove('#');
    return ffmpegClip("solid-" + name + ".mp4",
        {QStringLiteral("color=c=%1:size=64x48:rate=30").arg(colour)},
        kVideoOptions + QStringList{"-t", "1"});
}

QString sizedClip(int width, int height)
{
    return ffmpegClip(QStringLiteral("sized-%1x%2.mp4").arg(width).arg(height),
        {QStringLiteral("color=c=gray:size=%1x%2:rate=30,format=rgb24").arg(width).arg(height)},
        {"-c:v", "libx264", "-pix_fmt", "yuv444p", "-preset", "ultrafast", "-t", "0.5"});
}

QString pictureClip(const QString &name, const QImage &picture, double seconds)
{
    const QDir dir(fixtureDirectory());
    const QString clip = dir.filePath(name + ".mp4");
    if (QFile::exists(clip))
        return clip;
    const QString still = dir.filePath(name + ".png");
    if (!picture.save(still))
        return {};
    const QStringList options{
        "-t", QString::number(seconds), "-c:v", "libx264", "-qp", "0", "-pix_fmt", "yuv420p"};
    QFile stillFile(still);
    if (!stillFile.open(QIODevice::ReadOnly))
        return {};
    // The still's own path differs from test to test; its bytes make the clip.
    const QByteArray key = stillFile.readAll() + options.join('\n').toUtf8();
    return sharedFfmpegClip(name + ".mp4", key,
        QStringList{"-hide_banner", "-loglevel", "error", "-y", "-loop", "1", "-framerate", "30",
            "-i", still}
            + options);
}

QString clockClip(int seconds)
{
    return clock(QStringLiteral("clock-%1.mp4").arg(seconds), seconds, seconds);
}

QString clockClipWithSoundTail(int seconds)
{
    return clock(QStringLiteral("clock-tail-%1.mp4").arg(seconds), seconds - 0.1, seconds);
}

double clockTime(const QImage &frame)
{
    if (frame.isNull())
        return -1;
    return qGray(frame.pixel(frame.width() / 2, frame.height() / 2)) / 15.0;
}

QString toneOnly()
{
    return ffmpegClip("tone.m4a", {"sine=frequency=440:sample_rate=44100"},
        kAudioOptions + QStringList{"-t", "3"});
}

QString monoTone()
{
    return ffmpegClip("mono.m4a", {"sine=frequency=440:sample_rate=22050"},
        {"-c:a", "aac", "-ac", "1", "-ar", "22050", "-t", "3"});
}

namespace {

// One figure of ffmpeg's volumedetect ("max" or "mean") for a file's sound after `filters`
// (ffmpeg's filter syntax, each followed by a comma); NaN when unreadable.
double detectedVolume(const QString &path, const QString &figure, const QString &filters = {})
{
    QProcess process;
    process.start("ffmpeg",
        {"-hide_banner", "-nostats", "-i", path, "-af", filters + "volumedetect", "-f", "null",
            "-"});
    if (!process.waitForFinished(60000))
        return std::nan("");
    const QString log = QString::fromUtf8(process.readAllStandardError());
    const QRegularExpressionMatch match
        = QRegularExpression(figure + "_volume: (-?[0-9.]+) dB").match(log);
    return match.hasMatch() ? match.captured(1).toDouble() : std::nan("");
}

} // namespace

double maxVolume(const QString &path)
{
    return detectedVolume(path, QStringLiteral("max"));
}

double maxVolume(const QString &path, double from, double to)
{
    return detectedVolume(
        path, QStringLiteral("max"), QStringLiteral("atrim=%1:%2,").arg(from).arg(to));
}

double meanVolume(const QString &path)
{
    return detectedVolume(path, QStringLiteral("mean"));
}

QString barsRotated()
{
    const QString path = QDir(fixtureDirectory()).filePath("bars-rotated.mp4");
    if (QFile::exists(path))
        return path;
    auto source = media::Asset::fromFile(barsWithTone());
    auto composition = media::MutableComposition::create();
    composition->insertTimeRange(
        {core::MediaTime::zero(), source->duration()}, *source, core::MediaTime::zero());
    for (auto &track : composition->mutableTracks())
        if (track->mediaType() == media::MediaType::Video)
            track->setPreferredTransform({0, 1, -1, 0, 120, 0});
    auto session = media::ExportSession::create(composition, media::ExportPreset::HighestQuality);
    session->setOutputURL(path);
    session->setOutputFileType(media::ExportSession::FileType::Mpeg4);
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    session->exportAsynchronously([&] {
        std::lock_guard lock(mutex);
        finished = true;
        done.notify_all();
    });
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return finished; });
    return session->status() == media::ExportSession::Status::Completed ? path : QString();
}

QString notMedia()
{
    const QString path = QDir(fixtureDirectory()).filePath("notes.mp4");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("These are notes about a holiday, not a video.\n");
    return path;
}

QStringList soundPacketChecksums(const QString &path)
{
    QString output;
    if (!runTool("ffmpeg",
            {"-hide_banner", "-loglevel", "error", "-i", path, "-map", "0:a:0", "-c", "copy", "-f",
                "framemd5", "-"},
            &output))
        return {};
    // Lines "stream, dts, pts, duration, size, hash"; the times depend on the file's clock.
    QStringList packets;
    for (const QString &line : output.split('\n')) {
        const QStringList fields = line.split(',');
        if (line.startsWith('#') || fields.size() != 6)
            continue;
        packets << fields[4].trimmed() + ' ' + fields[5].trimmed();
    }
    return packets;
}

std::pair<qint64, qint64> moovAndMdatOffsets(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {-1, -1};
    const QByteArray data = file.readAll();
    qint64 moov = -1, mdat = -1;
    qint64 offset = 0;
    while (offset + 8 <= data.size()) {
        quint64 size = qFromBigEndian<quint32>(data.constData() + offset);
        const QByteArray type = data.mid(offset + 4, 4);
        if (size == 1 && offset + 16 <= data.size())
            size = qFromBigEndian<quint64>(data.constData() + offset + 8);
        if (type == "moov" && moov < 0)
            moov = offset;
        if (type == "mdat" && mdat < 0)
            mdat = offset;
        if (size < 8)
            break;
        offset += static_cast<qint64>(size);
    }
    return {moov, mdat};
}

} // namespace testsupport
