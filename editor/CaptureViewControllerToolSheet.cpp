// The main screen's members that belong to the "Tools" button: each passes straight into
// ToolSheetFlow.

#include "editor/CaptureViewController.h"

#include "editor/ToolSheetFlow.h"

void CaptureViewController::tools()
{
    m_toolSheet->tools();
}

void CaptureViewController::didChooseTool(int index)
{
    m_toolSheet->didChooseTool(index);
}
