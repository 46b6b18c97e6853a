#pragma once

#include "platform/gpu/Input.h"

#include <GLES2/gl2.h>
#include <QSize>

#include <memory>
#include <mutex>

namespace gpu {

class Framebuffer;
class TextureOutput;

// Told when a chain's result is ready; called on the processing thread with the kit's context
// current. It may make another context current; the kit takes its own back afterwards.
class TextureOutputDelegate {
public:
    virtual ~TextureOutputDelegate() = default;
    virtual void newFrameReadyFromTextureOutput(TextureOutput *output) = 0;
};

// The end of a chain that hands the result texture to its delegate. The texture is valid
// until the chain renders its next frame.
class TextureOutput final : public Input {
public:
    static std::shared_ptr<TextureOutput> create() { return std::make_shared<TextureOutput>(); }

    void setDelegate(std::weak_ptr<TextureOutputDelegate> delegate);
    // The last result's texture name and size (0 and empty before the first frame).
    GLuint texture() const;
    QSize size() const;
    // The size the result is wanted at, for a result that is only read back smaller than the
    // chain makes it: a filter run ending here then renders at that size (at most the size of
    // its picture). Empty, the default: the size the frames come at.
    void setUsefulSize(QSize size);
    QSize usefulSize(QSize offered) const override;

    void newFrameReady(
        const std::shared_ptr<Framebuffer> &frame, double time, int location) override;

private:
    mutable std::mutex m_mutex;
    std::weak_ptr<TextureOutputDelegate> m_delegate;
    std::shared_ptr<Framebuffer> m_frame;
    QSize m_usefulSize;
};

} // namespace gpu
