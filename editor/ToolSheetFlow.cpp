/*
 * Shows a sheet of the extra tools and opens the chosen one through the tool host, which swaps the
 * screen into editing. tools() pauses the player first, then the sheet reports an index back to
 * didChooseTool.
 */
#include "editor/ToolSheetFlow.h"

#include "editor/MainScreen.h"
#include "editor/MainScreenFlows.h"
#include "editor/ToolHostFlow.h"
#include "editor/VideoToolBase.h"
#include "platform/core/StringTable.h"
#include "platform/ui/ActionSheet.h"

#include <QPointer>

ToolSheetFlow::ToolSheetFlow(
    MainScreen &screen, MainScreenFlows &flows, std::vector<SheetTool> tools)
    : m_screen(screen)
    , m_flows(flows)
    , m_tools(std::move(tools))
{
}

void ToolSheetFlow::tools()
{
    m_flows.toolHostFlow().pauseForTool();
    if (m_tools.empty())
        return;
    auto *sheet = new ui::ActionSheet(QString(), core::localizedString(QStringLiteral("Cancel")));
    for (const SheetTool &tool : m_tools)
        sheet->addItem(core::localizedString(tool.title));
    QPointer<MainScreen> screen(&m_screen);
    // The QPointer turns null once the screen is destroyed, so a report that arrives after that
    // opens nothing.
    sheet->setItemHandler([screen, this](int index) {
        if (screen)
            didChooseTool(index);
    });
    sheet->show(m_screen.view());
}

void ToolSheetFlow::didChooseTool(int index)
{
    if (index < 0 || index >= int(m_tools.size()) || !m_tools[size_t(index)].make)
        return;
    // A factory that returns null leaves the current tool as it is.
    if (std::unique_ptr<VideoToolBase> tool = m_tools[size_t(index)].make(&m_screen))
        m_flows.toolHostFlow().setTool(std::move(tool));
}
