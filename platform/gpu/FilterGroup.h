#pragma once

#include "platform/gpu/Filter.h"

#include <memory>
#include <mutex>
#include <vector>

namespace gpu {

// Several filters used as one: frames sent to the group go to its initial filters, and the
// group's targets are its terminal filter's. A group whose one initial filter is also its
// terminal filter joins fused passes like that filter would.
class FilterGroup : public Filter {
public:
    static std::shared_ptr<FilterGroup> create() { return std::make_shared<FilterGroup>(); }

    void addFilter(std::shared_ptr<Filter> filter);
    void setInitialFilters(std::vector<std::shared_ptr<Filter>> filters);
    void setTerminalFilter(std::shared_ptr<Filter> filter);
    std::vector<std::shared_ptr<Filter>> initialFilters() const;
    std::shared_ptr<Filter> terminalFilter() const;

    void addTarget(std::shared_ptr<Input> target, int textureLocation = 0) override;
    void removeAllTargets() override;
    std::vector<Target> targets() const override;
    std::shared_ptr<Framebuffer> framebuffer() const override;

    void newFrameReady(
        const std::shared_ptr<Framebuffer> &frame, double time, int location) override;
    PixelFilter *fusableFilter() override;

private:
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Filter>> m_filters;
    std::vector<std::shared_ptr<Filter>> m_initialFilters;
    std::shared_ptr<Filter> m_terminalFilter;
};

} // namespace gpu
