#pragma once

#include "platform/gpu/Input.h"

#include <QImage>

#include <memory>
#include <mutex>
#include <vector>

namespace gpu {

class Framebuffer;

// A connection from an output to an input at a texture location.
struct Target {
    std::shared_ptr<Input> input;
    int location = 0;
};

// Something that produces frames and sends them to its targets: a picture source, a texture
// input, a filter or a group. Targets are held strongly, so a connected chain keeps itself
// alive from its head. Connections may be changed from any thread between runs.
class Output {
public:
    virtual ~Output() = default;

    virtual void addTarget(std::shared_ptr<Input> target, int textureLocation = 0);
    virtual void removeAllTargets();
    virtual std::vector<Target> targets() const;

    // The last frame this output produced, or null.
    virtual std::shared_ptr<Framebuffer> framebuffer() const;
    // That frame read back as an image (row 0 the top); a null image when there is none.
    // Any thread; the read-back runs on the processing thread.
    QImage imageFromCurrentFramebuffer() const;

protected:
    void setFramebuffer(std::shared_ptr<Framebuffer> frame);
    // Sends the current frame to every target; processing thread.
    void notifyTargets(double time);

private:
    mutable std::mutex m_mutex;
    std::vector<Target> m_targets;
    std::shared_ptr<Framebuffer> m_framebuffer;
};

} // namespace gpu
