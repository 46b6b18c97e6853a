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
    return m_tools->preview();
}

core::Rect CaptureViewController::prc() const
{
    return m_tools->prc();
}

core::Size CaptureViewController::isc() const
{
    return m_tools->isc();
}

ColorParam CaptureViewController::cp() const
{
    return m_tools->cp();
}

// Tool hosting, undo and redo.

int CaptureViewController::barButtonClicked_ptr_index(QKTabBar *bar, int64_t ptr, int index)
{
    return m_tools->barButtonClicked_ptr_index(bar, ptr, index);
}

void CaptureViewController::setTool(std::unique_ptr<VideoToolBase> tool)
{
    m_tools->setTool(std::move(tool));
}

VideoToolBase *CaptureViewController::currentTool() const
{
    return m_tools->currentTool();
}

void CaptureViewController::swapToolBarWithEditting(bool editing)
{
    m_tools->swapToolBarWithEditting(editing);
}

void CaptureViewController::swapPreviewWithEditting(bool editing)
{
    m_tools->swapPreviewWithEditting(editing);
}

void CaptureViewController::oneditapply()
{
    m_tools->oneditapply();
}

void CaptureViewController::oneditcancel()
{
    m_tools->oneditcancel();
}

void CaptureViewController::doCmd(std::shared_ptr<EditCmd> cmd)
{
    m_tools->doCmd(std::move(cmd));
}

void CaptureViewController::applyParam(const ColorParam *p)
{
    m_tools->applyParam(p);
}

void CaptureViewController::undo()
{
    m_tools->undo();
}

void CaptureViewController::redo()
{
    m_tools->redo();
}

void CaptureViewController::updatepreview()
{
    m_tools->updatepreview();
}

void CaptureViewController::gotime(float seconds)
{
    m_tools->gotime(seconds);
}

void CaptureViewController::goup()
{
    m_tools->goup();
}

std::size_t CaptureViewController::frameFilterCount() const
{
    return OverCache::sharedCache()->ar().size();
}
