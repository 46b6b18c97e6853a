#include "platform/gpu/PixelFilter.h"

#include "platform/gpu/Framebuffer.h"
#include "platform/gpu/FusedPass.h"

#include <algorithm>

namespace gpu {

void PixelFilter::newFrameReady(
    const std::shared_ptr<Framebuffer> &frame, double time, int location)
{
    if (location != 0) {
        secondFrameReady(frame, location);
        return;
    }
    m_picture = frame;
    if (readyToRender())
        renderRun(time);
}

PixelFilter *PixelFilter::fusableFilter()
{
    return readyToRender() ? this : nullptr;
}

bool PixelFilter::isNeutral() const
{
    std::lock_guard lock(m_settingsMutex);
    return neutral();
}

void PixelFilter::renderPendingPicture(double time)
{
    if (m_picture && readyToRender())
        renderRun(time);
}

void PixelFilter::renderRun(double time)
{
    std::vector<PixelFilter *> run{this};
    for (PixelFilter *last = this;;) {
        const std::vector<Target> targets = last->targets();
        if (targets.size() != 1 || targets.front().location != 0)
            break;
        PixelFilter *next = targets.front().input->fusableFilter();
        if (!next || std::find(run.begin(), run.end(), next) != run.end())
            break;
        run.push_back(next);
        last = next;
    }

    PixelFilter *tail = run.back();
    const std::shared_ptr<Framebuffer> picture = std::move(m_picture);
    std::shared_ptr<Framebuffer> &output = tail->m_ownFramebuffer;
    if (!output || output->size() != picture->size())
        output = Framebuffer::create(picture->size());

    // A pass that cannot run lets the picture through unchanged rather than dropping it.
    const bool rendered = output && FusedPass::render(run, *picture, *output);
    for (PixelFilter *filter : run) {
        filter->setFramebuffer(nullptr);
        filter->frameConsumed();
    }
    tail->setFramebuffer(rendered ? output : picture);
    tail->notifyTargets(time);
}

} // namespace gpu
