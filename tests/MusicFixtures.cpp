/*
 * Builds a folder of test music. song asks ffmpegClip for a tone, with an optional colour cover
 * mapped as an attached picture. fillMusicFolder copies the made clips under their folder names
 * and writes two text files.
 */
#include "tests/MusicFixtures.h"

#include "tests/ClipFixtures.h"
#include "tests/SoundFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

namespace {

// A tone of `seconds` with, when `cover` names a lavfi colour source, that picture attached.
QString song(const QString &name, double seconds, const QString &cover, const QStringList &options)
{
    QStringList inputs{
        QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1").arg(seconds)};
    QStringList maps{"-map", "0:a"};
    if (!cover.isEmpty()) {
        // One frame: a muxer waits for the whole attached picture before it writes the sound.
        inputs << cover + QStringLiteral(":d=0.04");
        maps << "-map"
             << "1:v"
             << "-disposition:v"
             << "attached_pic";
    }
    return ffmpegClip(name, inputs, maps + options);
}

bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

bool fillMusicFolder(const QString &folder)
{
    const QDir dir(folder);
    // mkpath creates `folder` itself as well as the "Live" subfolder that Encore.ogg goes into.
    if (!dir.mkpath(QStringLiteral("Live")))
        return false;
    const struct {
        QString made;
        const char *name;
    } songs[] = {
        {song("music-harbour.mp3", 3, "color=c=red:s=64x32",
             {"-c:a", "libmp3lame", "-c:v", "png", "-id3v2_version", "3", "-metadata",
                 "title=Harbour Lights"}),
            "Harbour.mp3"},
        {song("music-plain.m4a", 2, "color=c=blue:s=40x40", {"-c:a", "aac", "-c:v", "mjpeg"}),
            "plain.m4a"},
        {song("music-encore.ogg", 1, {}, {"-c:a", "libvorbis", "-metadata:s:a:0", "title=Encore"}),
            "Live/Encore.ogg"},
        {undecodableFrames(), "silent-data.m4a"},
    };
    for (const auto &s : songs) {
        // An empty path means the clip could not be made. QFile::copy does not overwrite, so a
        // name already present in `folder` also gives false.
        if (s.made.isEmpty() || !QFile::copy(s.made, dir.filePath(QString::fromLatin1(s.name))))
            return false;
    }
    // broken.mp3 is 300 copies of an 11-byte line, 3300 bytes in all. writeText is true only when
    // every byte was written.
    return writeText(dir.filePath("broken.mp3"), QByteArray("not a song\n").repeated(300))
        && writeText(dir.filePath("notes.txt"), "la la la\n");
}

} // namespace testsupport
