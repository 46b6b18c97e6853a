#include "platform/gpu/PixelFilter.h"

#include "platform/gpu/Framebuffer.h"
#include "platform/gpu/FusedPass.h"

#include <algorithm>

namespace gpu {

namespace {

// The picture's size, or the smaller size every target of `tail` makes do with (a view that
// shows the result scaled down): the run then renders only the pixels that are looked at.
QSize outputSize(const PixelFilter &tail, QSize picture)
{
    const std::vector<Target> targets = tail.targets();
    if (targets.empty())
        return picture;
    QSize useful(0, 0);
    for (const Target &target : targets)
        useful = useful.expandedTo(target.input->usefulSize(picture));
    return useful.isEmpty() ? picture : useful.boundedTo(picture);
}

} // namespace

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
    const QSize size = outputSize(*tail, picture->size());
    std::shared_ptr<Framebuffer> &output = tail->m_ownFramebuffer;
    if (!output || output->size() != size)
        output = Framebuffer::create(size);

    // A pass that cannot run lets the picture through unchanged rather than dropping it.
    const bool rendered = output && FusedPass::render(run, *picture, *output, &m_bakedTable);
    for (PixelFilter *filter : run) {
        filter->setFramebuffer(nullptr);
        filter->frameConsumed();
    }
    tail->setFramebuffer(rendered ? output : picture);
    tail->notifyTargets(time);
}

} // namespace gpu
