// The main screen's members that belong to the editor interface, tool hosting, undo and redo:
// each passes straight into ToolHostFlow, so the screen's interface stays the one tools,
// sheets and delegates talk to.

#include "editor/CaptureViewController.h"

#include "editor/ToolHostFlow.h"
#include "editor/VideoToolBase.h"
#include "engine/OverCache.h"

// The editor interface.

QImage CaptureViewController::preview() const
{
    // ToolHostFlow answers preview, prc, isc and cp; the screen stores none of these values
    // itself.
    return m_flows.toolHostFlow().preview();
}

core::Rect CaptureViewController::prc() const
{
    return m_flows.toolHostFlow().prc();
}

core::Size CaptureViewController::isc() const
{
    return m_flows.toolHostFlow().isc();
}

ColorParam CaptureViewController::cp() const
{
    return m_flows.toolHostFlow().cp();
}

// Tool hosting, undo and redo.

int CaptureViewController::barButtonClicked_ptr_index(QKTabBar *bar, int64_t ptr, int index)
{
    // The tab bar gets ToolHostFlow's int result back unchanged.
    return m_flows.toolHostFlow().barButtonClicked_ptr_index(bar, ptr, index);
}

void CaptureViewController::setTool(std::unique_ptr<VideoToolBase> tool)
{
    // Ownership of the tool moves into ToolHostFlow, and currentTool returns only a non-owning raw
    // pointer to it.
    m_flows.toolHostFlow().setTool(std::move(tool));
}

VideoToolBase *CaptureViewController::currentTool() const
{
    return m_flows.toolHostFlow().currentTool();
}

void CaptureViewController::swapToolBarWithEditting(bool editing)
{
    m_flows.toolHostFlow().swapToolBarWithEditting(editing);
}

void CaptureViewController::swapPreviewWithEditting(bool editing)
{
    m_flows.toolHostFlow().swapPreviewWithEditting(editing);
}

void CaptureViewController::oneditapply()
{
    m_flows.toolHostFlow().oneditapply();
}

void CaptureViewController::oneditcancel()
{
    m_flows.toolHostFlow().oneditcancel();
}

void CaptureViewController::doCmd(std::shared_ptr<EditCmd> cmd)
{
    // The command is moved on, and doCmd, applyParam, undo and redo all go to ToolHostFlow, not to
    // the history directly.
    m_flows.toolHostFlow().doCmd(std::move(cmd));
}

void CaptureViewController::applyParam(const ColorParam *p)
{
    // After a sized export, ExportFlow calls the same ToolHostFlow member directly with the
    // history's lastColorParam, without going through this screen member.
    m_flows.toolHostFlow().applyParam(p);
}

void CaptureViewController::undo()
{
    m_flows.toolHostFlow().undo();
}

void CaptureViewController::redo()
{
    m_flows.toolHostFlow().redo();
}

void CaptureViewController::updatepreview()
{
    m_flows.toolHostFlow().updatepreview();
}

void CaptureViewController::gotime(float seconds)
{
    m_flows.toolHostFlow().gotime(seconds);
}

void CaptureViewController::goup()
{
    m_flows.toolHostFlow().goup();
}

std::size_t CaptureViewController::frameFilterCount() const
{
    // This is the only member here that is not forwarded to a flow: the count comes from the
    // process-wide cache that OverCache::sharedCache() returns.
    return OverCache::sharedCache()->filterCount();
}
