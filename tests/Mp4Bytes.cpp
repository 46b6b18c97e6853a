/*
 * Locates MPEG-4 boxes by a path of box types and reads or rewrites big-endian fields in the held
 * bytes. contents and contentsSize each walk the whole path again through find, and patchedClip
 * applies a caller's edits to a copy of a clip.
 */
#include "tests/Mp4Bytes.h"

#include "tests/ClipFixtures.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cmath>

namespace testsupport {

std::pair<qint64, qint64> Mp4Bytes::find(const QString &path) const
{
    qint64 begin = 0;
    qint64 end = m_data.size();
    for (const QString &part : path.split('/')) {
        const QStringList nameAndIndex = part.split('#');
        const QByteArray type = nameAndIndex.front().toLatin1();
        int skip = nameAndIndex.size() > 1 ? nameAndIndex[1].toInt() : 0;
        bool found = false;
        for (qint64 at = begin; at + 8 <= end;) {
            quint64 size = qFromBigEndian<quint32>(m_data.constData() + at);
            qint64 header = 8;
            // A size of 1 means a 64-bit size follows the type and the header is 16 bytes; a size
            // of 0 means the box runs to the end of its parent. A size of 1 with fewer than 16
            // bytes left stays 1 and fails the check below.
            if (size == 1 && at + 16 <= end) {
                size = qFromBigEndian<quint64>(m_data.constData() + at + 8);
                header = 16;
            } else if (size == 0) {
                size = static_cast<quint64>(end - at);
            }
            if (size < static_cast<quint64>(header) || at + static_cast<qint64>(size) > end)
                return {-1, -1};
            // For "trak#1" the first 'trak' only turns skip from 1 to 0, and the second one
            // matches. Boxes of other types never decrement skip, because && stops before the
            // decrement.
            if (m_data.mid(at + 4, 4) == type && skip-- == 0) {
                begin = at + header;
                end = at + static_cast<qint64>(size);
                found = true;
                break;
            }
            at += static_cast<qint64>(size);
        }
        if (!found)
            return {-1, -1};
    }
    return {begin, end - begin};
}

qint64 Mp4Bytes::contents(const QString &path) const
{
    return find(path).first;
}

qint64 Mp4Bytes::contentsSize(const QString &path) const
{
    return find(path).second;
}

uint32_t Mp4Bytes::u32(qint64 offset) const
{
    return qFromBigEndian<quint32>(m_data.constData() + offset);
}

void Mp4Bytes::setU32(qint64 offset, uint32_t value)
{
    qToBigEndian<quint32>(value, m_data.data() + offset);
}

void Mp4Bytes::setFixed(qint64 offset, double value, int fractionBits)
{
    // ldexp multiplies by 2^fractionBits: 1.0 at 16 bits gives 65536, and -1.0 at 30 bits gives
    // -1073741824, which is stored as its two's complement.
    const auto fixed = static_cast<int32_t>(std::lround(std::ldexp(value, fractionBits)));
    setU32(offset, static_cast<uint32_t>(fixed));
}

QString patchedClip(
    const QString &name, const QString &source, const std::function<bool(Mp4Bytes &)> &patch)
{
    const QString path = QDir(fixtureDirectory()).filePath(name);
    // A file already present under `name` is returned as it is, without patching it again.
    if (QFile::exists(path))
        return path;
    QFile in(source);
    if (source.isEmpty() || !in.open(QIODevice::ReadOnly))
        return {};
    Mp4Bytes bytes(in.readAll());
    if (!patch(bytes))
        return {};
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes.data()) != bytes.size())
        return {};
    return path;
}

} // namespace testsupport
