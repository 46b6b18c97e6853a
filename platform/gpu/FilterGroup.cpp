/*
 * Routes frames through a group of filters. Incoming frames go to each initial filter, and target
 * management and the output framebuffer are forwarded to the terminal filter. One mutex guards the
 * lists. Each use copies the list out under the mutex and calls the filters after releasing it.
 */
#include "platform/gpu/FilterGroup.h"

#include "platform/gpu/PixelFilter.h"

namespace gpu {

void FilterGroup::addFilter(std::shared_ptr<Filter> filter)
{
    // Only held here; routing uses the initial and terminal filters, not this list.
    std::lock_guard lock(m_mutex);
    m_filters.push_back(std::move(filter));
}

void FilterGroup::setInitialFilters(std::vector<std::shared_ptr<Filter>> filters)
{
    std::lock_guard lock(m_mutex);
    m_initialFilters = std::move(filters);
}

void FilterGroup::setTerminalFilter(std::shared_ptr<Filter> filter)
{
    std::lock_guard lock(m_mutex);
    m_terminalFilter = std::move(filter);
}

std::vector<std::shared_ptr<Filter>> FilterGroup::initialFilters() const
{
    std::lock_guard lock(m_mutex);
    return m_initialFilters;
}

std::shared_ptr<Filter> FilterGroup::terminalFilter() const
{
    std::lock_guard lock(m_mutex);
    return m_terminalFilter;
}

void FilterGroup::addTarget(std::shared_ptr<Input> target, int textureLocation)
{
    // With no terminal filter set, the target is dropped rather than stored for later.
    if (std::shared_ptr<Filter> terminal = terminalFilter())
        terminal->addTarget(std::move(target), textureLocation);
}

void FilterGroup::removeAllTargets()
{
    if (std::shared_ptr<Filter> terminal = terminalFilter())
        terminal->removeAllTargets();
}

std::vector<Target> FilterGroup::targets() const
{
    std::shared_ptr<Filter> terminal = terminalFilter();
    return terminal ? terminal->targets() : std::vector<Target>{};
}

std::shared_ptr<Framebuffer> FilterGroup::framebuffer() const
{
    std::shared_ptr<Filter> terminal = terminalFilter();
    return terminal ? terminal->framebuffer() : nullptr;
}

void FilterGroup::newFrameReady(
    const std::shared_ptr<Framebuffer> &frame, double time, int location)
{
    // Iterates a copy, so the group's lists can change during delivery without the mutex being
    // held across the calls.
    for (const std::shared_ptr<Filter> &filter : initialFilters())
        filter->newFrameReady(frame, time, location);
}

PixelFilter *FilterGroup::fusableFilter()
{
    // Fusable only with exactly one initial filter and a terminal filter set.
    const std::vector<std::shared_ptr<Filter>> initial = initialFilters();
    std::shared_ptr<Filter> terminal = terminalFilter();
    if (initial.size() != 1 || !terminal)
        return nullptr;
    PixelFilter *filter = initial.front()->fusableFilter();
    // The single initial filter must report a fusable filter that is the very object set as
    // terminal, so a group of one filter set both ways fuses like that filter.
    return filter && static_cast<Filter *>(filter) == terminal.get() ? filter : nullptr;
}

} // namespace gpu
