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
    return m_toolHost->preview();
}

core::Rect CaptureViewController::prc() const
{
    return m_toolHost->prc();
}

core::Size CaptureViewController::isc() const
{
    return m_toolHost->isc();
}

ColorParam CaptureViewController::cp() const
{
    return m_toolHost->cp();
}

// Tool hosting, undo and redo.

int CaptureViewController::barButtonClicked_ptr_index(QKTabBar *bar, int64_t ptr, int index)
{
    return m_toolHost->barButtonClicked_ptr_index(bar, ptr, index);
}

void CaptureViewController::setTool(std::unique_ptr<VideoToolBase> tool)
{
    m_toolHost->setTool(std::move(tool));
}

VideoToolBase *CaptureViewController::currentTool() const
{
    return m_toolHost->currentTool();
}

void CaptureViewController::swapToolBarWithEditting(bool editing)
{
    m_toolHost->swapToolBarWithEditting(editing);
}

void CaptureViewController::swapPreviewWithEditting(bool editing)
{
    m_toolHost->swapPreviewWithEditting(editing);
}

void CaptureViewController::oneditapply()
{
    m_toolHost->oneditapply();
}

void CaptureViewController::oneditcancel()
{
    m_toolHost->oneditcancel();
}

void CaptureViewController::doCmd(std::shared_ptr<EditCmd> cmd)
{
    m_toolHost->doCmd(std::move(cmd));
}

void CaptureViewController::applyParam(const ColorParam *p)
{
    m_toolHost->applyParam(p);
}

void CaptureViewController::undo()
{
    m_toolHost->undo();
}

void CaptureViewController::redo()
{
    m_toolHost->redo();
}

void CaptureViewController::updatepreview()
{
    m_toolHost->updatepreview();
}

void CaptureViewController::gotime(float seconds)
{
    m_toolHost->gotime(seconds);
}

void CaptureViewController::goup()
{
    m_toolHost->goup();
}

std::size_t CaptureViewController::frameFilterCount() const
{
    return OverCache::sharedCache()->ar().size();
}
