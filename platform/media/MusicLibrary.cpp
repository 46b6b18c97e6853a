/*
 * Finds sound files under a folder and turns each into a MediaItem for the music picker.
 * songPaths() walks the folder tree and keeps the names isSoundFileName() accepts. unreadItem()
 * gives a placeholder titled by the file name. describe() starts from that placeholder, opens the
 * file with FFmpeg, picks its best audio stream, reads title, length and cover, and gives an asset
 * URL only when a first frame of sound decodes. A failure before the sound check leaves a reason
 * for the user instead.
 */
#include "platform/media/MusicLibrary.h"

#include "platform/media/FfmpegHandles.h"
#include "platform/media/TrackDecoder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace media::MusicLibrary {

namespace {

const QStringList &soundExtensions()
{
    // These are matched against the lower-cased extension, so every entry must be lower case.
    static const QStringList extensions = {QStringLiteral("mp3"), QStringLiteral("m4a"),
        QStringLiteral("m4b"), QStringLiteral("aac"), QStringLiteral("wav"), QStringLiteral("aif"),
        QStringLiteral("aiff"), QStringLiteral("caf"), QStringLiteral("flac"),
        QStringLiteral("ogg"), QStringLiteral("oga"), QStringLiteral("opus"),
        QStringLiteral("wma")};
    return extensions;
}

QString tag(const AVDictionary *metadata, const char *key)
{
    // With flags 0 the key matches regardless of case and the first such entry is taken; a missing
    // or blank tag gives an empty string.
    const AVDictionaryEntry *entry = av_dict_get(metadata, key, nullptr, 0);
    return entry ? QString::fromUtf8(entry->value).trimmed() : QString();
}

// The first picture attached to the file (a cover stored as a still "stream"), or null.
QImage attachedPicture(const AVFormatContext *input)
{
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const AVStream *stream = input->streams[i];
        // Only streams marked as an attached picture and holding a non-empty packet count; a
        // picture that fails to decode is logged, and the search moves on to the next stream.
        if (!(stream->disposition & AV_DISPOSITION_ATTACHED_PIC) || stream->attached_pic.size <= 0)
            continue;
        QImage picture = QImage::fromData(stream->attached_pic.data, stream->attached_pic.size);
        if (!picture.isNull())
            return picture;
        qCWarning(lcMedia) << "an attached picture that does not decode, stream" << i;
    }
    return {};
}

double lengthInSeconds(const AVFormatContext *input, const AVStream *sound)
{
    // The file duration is in AV_TIME_BASE units (microseconds), so 183500000 gives 183.5 s;
    // otherwise the stream's own count is used, where 8092800 ticks of 1/44100 s also give 183.5
    // s.
    if (input->duration != AV_NOPTS_VALUE && input->duration > 0)
        return double(input->duration) / AV_TIME_BASE;
    if (sound->duration != AV_NOPTS_VALUE && sound->duration > 0)
        return double(sound->duration) * av_q2d(sound->time_base);
    return 0;
}

// Whether the first frame of the stream decodes: a file whose sound cannot be decoded is of
// no use to the screens that take songs, however well its container reads.
bool soundDecodes(const QString &path, int streamIndex)
{
    QString error;
    const std::unique_ptr<TrackDecoder> decoder = TrackDecoder::open(path, streamIndex, &error);
    // Only a decoder that opens and then yields a first frame counts; the logged reason comes from
    // the decoder if it opened, otherwise from the failed open.
    if (decoder && decoder->nextFrame())
        return true;
    qCWarning(lcMedia).noquote() << "the sound of" << path
                                 << "does not decode:" << (decoder ? decoder->error() : error);
    return false;
}

} // namespace

bool isSoundFileName(const QString &fileName)
{
    // "Song.MP3" matches as "mp3"; a name without an extension never matches.
    return soundExtensions().contains(QFileInfo(fileName).suffix().toLower());
}

QStringList songPaths(const QString &folder)
{
    const QFileInfo root(folder);
    if (!root.isDir() || !root.isReadable())
        return {};
    QStringList paths;
    // Without the FollowSymlinks flag the iterator does not descend into linked folders.
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (isSoundFileName(path))
            paths.append(path);
    }
    // Case-insensitive, so "a.mp3" sorts before "B.mp3".
    paths.sort(Qt::CaseInsensitive);
    return paths;
}

MediaItem unreadItem(const QString &path)
{
    MediaItem item;
    // completeBaseName drops only the last extension: "Live.at.Home.mp3" gives "Live.at.Home".
    item.title = QFileInfo(path).completeBaseName();
    return item;
}

MediaItem describe(const QString &path)
{
    MediaItem item = unreadItem(path);
    QString error;
    const ffmpeg::InputPtr input = ffmpeg::openInput(path, &error);
    if (!input) {
        // A failed open is reported as an empty file when the file has zero bytes, and as not a
        // sound file otherwise.
        item.unusableReason = QFileInfo(path).size() == 0
            ? QStringLiteral("The file is empty.")
            : QStringLiteral("The file is not a sound file.");
        return item;
    }
    // Negative when the file has no audio stream.
    const int soundIndex = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (soundIndex < 0) {
        qCWarning(lcMedia).noquote() << path << "holds no sound";
        item.unusableReason = QStringLiteral("The file has no audio track.");
        return item;
    }
    const AVStream *sound = input->streams[soundIndex];
    // Containers keep tags on the file (MP4, MP3) or on the stream (Ogg).
    QString title = tag(input->metadata, "title");
    if (title.isEmpty())
        title = tag(sound->metadata, "title");
    // A blank tag keeps the file-name title set by unreadItem().
    if (!title.isEmpty())
        item.title = title;
    item.playbackDuration = lengthInSeconds(input.get(), sound);
    item.artwork = MediaItemArtwork(attachedPicture(input.get()));
    // Checked last, so a song whose sound does not decode keeps its title, length and artwork but
    // gets no URL and no unusable reason.
    if (soundDecodes(path, soundIndex))
        item.assetURL = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    return item;
}

} // namespace media::MusicLibrary
