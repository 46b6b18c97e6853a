#pragma once

#include "platform/gpu/Output.h"

#include <GLES2/gl2.h>
#include <QSize>

#include <memory>

namespace gpu {

// An existing texture (made in any context of the share group) as the head of a chain. The
// texture stays its owner's. Any thread.
class TextureInput final : public Output, public std::enable_shared_from_this<TextureInput> {
public:
    static std::shared_ptr<TextureInput> create(GLuint texture, QSize size);

    QSize size() const { return m_size; }
    // Makes later runs read `texture`, which has the same size; it stays its owner's. For a
    // head whose frames move between textures rather than being copied into one.
    void setTexture(GLuint texture);
    // Runs the chain over the texture's current content on the processing thread and returns
    // at once; the chain's end reports when it is done.
    void processTexture(double time);

private:
    TextureInput() = default;

    QSize m_size;
};

} // namespace gpu
