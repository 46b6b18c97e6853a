#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace testsupport {

// The bytes of an MPEG-4 file with its boxes found by path, so a test can damage one field of a
// clip the ffmpeg command made: a sample-table entry, a track's matrix, a time scale.
class Mp4Bytes {
public:
    explicit Mp4Bytes(QByteArray data)
        : m_data(std::move(data))
    {
    }

    // Where the contents of a box start (after its header), by a path of box types from the
    // top level: "moov/trak/mdia/minf/stbl/stco". "trak#1" picks the second 'trak' at its
    // level. -1 when there is no such box.
    qint64 contents(const QString &path) const;
    // The size of a box's contents; -1 when there is no such box.
    qint64 contentsSize(const QString &path) const;

    // Big-endian fields, as MPEG-4 stores them.
    uint32_t u32(qint64 offset) const;
    void setU32(qint64 offset, uint32_t value);
    // A 16.16 or 2.30 fixed-point field of a matrix, written from its value.
    void setFixed(qint64 offset, double value, int fractionBits);

    qint64 size() const { return m_data.size(); }
    const QByteArray &data() const { return m_data; }

private:
    // The box at `path`: {contents offset, contents size}, or {-1, -1}.
    std::pair<qint64, qint64> find(const QString &path) const;

    QByteArray m_data;
};

// A copy of `source` in the fixture folder under `name` with `patch` applied to its bytes; made
// once per name. Empty when the source cannot be read or `patch` answers false (it did not find
// what it meant to change).
QString patchedClip(
    const QString &name, const QString &source, const std::function<bool(Mp4Bytes &)> &patch);

} // namespace testsupport
