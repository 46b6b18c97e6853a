/*
 * Makes sound fixtures in the fixture folder. Most come from ffmpegClip with lavfi sources.
 * undecodableFrames spoils an ffmpeg clip's sound data, and wavFile writes a RIFF header by hand;
 * both of these reuse a file already present.
 */
#include "tests/SoundFixtures.h"

#include "tests/ClipFixtures.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace testsupport {

namespace {

// Little-endian 16-bit PCM, the codec of each WAV file that ffmpeg makes here.
const QStringList kWav16{"-c:a", "pcm_s16le"};

// A mono 44.1 kHz RIFF/WAVE file in the given format with `dataBytes` of zero bytes.
QString wavFile(
    const QString &name, quint16 formatTag, quint16 bits, quint16 blockAlign, quint32 dataBytes)
{
    const QString path = QDir(fixtureDirectory()).filePath(name);
    if (QFile::exists(path))
        return path;
    const quint32 rate = 44100;
    const quint16 channels = 1;
    QByteArray header;
    auto u32 = [&header](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        header.append(b, 4);
    };
    auto u16 = [&header](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        header.append(b, 2);
    };
    header.append("RIFF");
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", the 24-byte fmt chunk
    // and the 8-byte data header make 36, so 22050 data bytes give 22086.
    u32(36 + dataBytes);
    header.append("WAVEfmt ");
    u32(16);
    u16(formatTag);
    u16(channels);
    u32(rate);
    // Bytes per second, taken as the rate times blockAlign.
    u32(rate * blockAlign);
    u16(blockAlign);
    u16(bits);
    header.append("data");
    u32(dataBytes);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(header);
    // Zero-filled sound data, of the length the header gives.
    file.write(QByteArray(int(dataBytes), '\0'));
    return path;
}

} // namespace

QString toneThenSilence()
{
    return ffmpegClip("tone-then-silence.wav",
        {"aevalsrc='if(lt(t,1.5),0.5*sin(2*PI*440*t),0)':s=44100:d=3"},
        kWav16 + QStringList{"-ac", "1"});
}

QString swellingTone()
{
    return ffmpegClip("swelling.m4a", {"aevalsrc='abs(sin(PI*t/2))*sin(2*PI*440*t)':s=44100:d=8"},
        {"-c:a", "aac", "-ac", "2", "-ar", "44100"});
}

QString mono48k()
{
    return ffmpegClip("mono-48k.wav", {"sine=frequency=440:sample_rate=48000"},
        kWav16 + QStringList{"-ac", "1", "-ar", "48000", "-t", "2"});
}

QString silence()
{
    return ffmpegClip("silence.wav", {"anullsrc=channel_layout=stereo:sample_rate=44100"},
        kWav16 + QStringList{"-t", "2"});
}

QString tenMinutesOfSound()
{
    return ffmpegClip("ten-minutes.m4a", {"sine=frequency=440:sample_rate=44100"},
        {"-c:a", "aac", "-b:a", "64k", "-ac", "2", "-ar", "44100", "-t", "600"});
}

QString undecodableFrames()
{
    const QString path = QDir(fixtureDirectory()).filePath("undecodable-frames.m4a");
    if (QFile::exists(path))
        return path;
    const QString tone = ffmpegClip("frames-to-spoil.m4a", {"sine=frequency=440:sample_rate=44100"},
        {"-c:a", "aac", "-ac", "1", "-t", "1", "-movflags", "+faststart"});
    QFile in(tone);
    if (tone.isEmpty() || !in.open(QIODevice::ReadOnly))
        return {};
    QByteArray data = in.readAll();
    const qsizetype mdat = data.indexOf("mdat");
    if (mdat < 0)
        return {};
    // The box's size field and type stay as they are; only its payload, from mdat + 4 to the end
    // of the file, turns into zero bytes.
    data.replace(mdat + 4, data.size() - mdat - 4, QByteArray(data.size() - mdat - 4, '\0'));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size())
        return {};
    return path;
}

QString undecodableWav()
{
    // The header fields are written as given, and the 22050 data bytes are written as zeros.
    return wavFile("undecodable.wav", 0x11, 16, 1024, 22050);
}

} // namespace testsupport
