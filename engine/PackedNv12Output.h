#pragma once

#include "engine/FrameBufferObject.h"
#include "platform/video/PixelBuffer.h"

#include <GLES2/gl2.h>
#include <QSize>

// Writes an RGB frame into a destination NV12 buffer in one read-back: the luma rows and then
// the chroma rows are drawn into one RGBA target of width / 4 x height * 3 / 2 texels, which
// holds the frame byte for byte as the buffer stores it. That
// spares the per-plane destination textures (each filled from the buffer first) and the second
// read-back. The values are those of the luma and chroma programs: luma from each pixel, chroma
// from the average of the 2 x 2 pixels it covers. Made, used and deleted under the GL lock.
class PackedNv12Output {
public:
    PackedNv12Output();
    ~PackedNv12Output();
    PackedNv12Output(const PackedNv12Output &) = delete;
    PackedNv12Output &operator=(const PackedNv12Output &) = delete;

    // Whether `destination` is laid out as the packed target: a width divisible by 4, an even
    // height and the chroma plane right after the luma plane with rows of the same stride.
    // Padded rows need a context that reads rows of a set length (GL ES 3).
    bool fits(const video::PixelBuffer &destination) const;

    // Converts `texture` (RGBA of `textureSize`, scaled to the destination when that differs)
    // into `destination`, which must fit; false when the programs or the target cannot be made.
    bool write(GLuint texture, QSize textureSize, video::PixelBuffer &destination);
    // The drawing half of write(): converts `texture` for a destination of `size` into the
    // packed target and leaves that bound, for a read-back of its size / 4 x height * 3 / 2
    // texels to follow. False when the programs or the target cannot be made.
    bool draw(GLuint texture, QSize textureSize, QSize size);

private:
    bool m_readsRowLength = false;
    GLuint m_luma = 0;
    GLuint m_chroma = 0;
    FrameBufferObject *m_target = nullptr;
};
