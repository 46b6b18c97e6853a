#pragma once

#include "editor/MainScreenFactories.h"

#include <vector>

class MainScreen;
class MainScreenFlows;

// The main screen's "Tools" button: a sheet of the tools that the item bar does not offer
// (canvases, overlays, geometry), in the order the screen's factories list them. Choosing one
// opens it as the item bar opens a colour tool. Main thread only.
class ToolSheetFlow {
public:
    ToolSheetFlow(MainScreen &screen, MainScreenFlows &flows, std::vector<SheetTool> tools);

    // Pauses the player and shows the sheet; with no tools built in it only pauses.
    void tools();
    // The sheet's report: opens the tool at `index` of the list; any other index opens none.
    void didChooseTool(int index);

private:
    MainScreen &m_screen;
    MainScreenFlows &m_flows;
    std::vector<SheetTool> m_tools;
};
