// The main screen's members that belong to the "Tools" button: each passes straight into
// ToolSheetFlow.

#include "editor/CaptureViewController.h"

#include "editor/ToolSheetFlow.h"

void CaptureViewController::tools()
{
    m_flows.toolSheetFlow().tools();
}

void CaptureViewController::didChooseTool(int index)
{
    m_flows.toolSheetFlow().didChooseTool(index);
}
