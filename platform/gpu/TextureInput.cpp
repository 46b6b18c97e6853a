/*
 * Wraps a texture owned elsewhere as the framebuffer of a chain head, and runs the chain over it
 * on the processing thread with a time the caller gives.
 */
#include "platform/gpu/TextureInput.h"

#include "platform/gpu/Framebuffer.h"
#include "platform/gpu/ProcessingContext.h"

namespace gpu {

std::shared_ptr<TextureInput> TextureInput::create(GLuint texture, QSize size)
{
    if (!texture || size.isEmpty())
        return {};
    std::shared_ptr<TextureInput> input(new TextureInput);
    input->m_size = size;
    input->setFramebuffer(Framebuffer::wrap(texture, size));
    return input;
}

void TextureInput::setTexture(GLuint texture)
{
    // A zero name is ignored, and the previous texture stays in use.
    if (texture)
        setFramebuffer(Framebuffer::wrap(texture, m_size));
}

void TextureInput::processTexture(double time)
{
    ProcessingContext::shared().runAsync(
        [self = shared_from_this(), time] { self->notifyTargets(time); });
}

} // namespace gpu
