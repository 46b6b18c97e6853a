#include "tests/CutClips.h"

#include "tests/ClipFixtures.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace testsupport {

namespace {

const QStringList kCutVideo{"-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "ultrafast"};
const QStringList kCutSound{"-c:a", "aac", "-ac", "2", "-ar", "44100"};

// A copy of the file `whole` named `name` in the fixture folder with the first half of its
// bytes only, as a download that broke off leaves it; made once.
QString firstHalf(const QString &name, const QString &whole)
{
    const QString path = QDir(fixtureDirectory()).filePath(name);
    if (QFile::exists(path))
        return path;
    QFile in(whole);
    if (whole.isEmpty() || !in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = in.readAll();
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(data.left(data.size() / 2));
    return path;
}

QString truncated(const QString &name, bool faststart)
{
    QStringList options = kCutVideo + kCutSound + QStringList{"-t", "10"};
    if (faststart)
        options << "-movflags"
                << "+faststart";
    return firstHalf(name,
        ffmpegClip(name + ".whole.mp4",
            {"smptebars=size=160x120:rate=30", "sine=frequency=440:sample_rate=44100"}, options));
}

} // namespace

QString truncatedIndexAtEnd()
{
    return truncated("cut-index-end.mp4", false);
}
QString truncatedIndexAtFront()
{
    return truncated("cut-index-front.mp4", true);
}

QString songCutInHalf()
{
    return firstHalf("song-cut-in-half.m4a",
        ffmpegClip("song-20s.m4a", {"sine=frequency=440:sample_rate=44100"},
            kCutSound + QStringList{"-t", "20", "-movflags", "+faststart"}));
}

} // namespace testsupport
