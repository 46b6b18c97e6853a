/*
 * Builds all eleven flows in one constructor. Each flow gets the screen, this set when it calls
 * siblings, and only the factories its own job uses.
 */
#include "editor/MainScreenFlows.h"

#include "editor/DubFlow.h"
#include "editor/ExportFlow.h"
#include "editor/ImportFlow.h"
#include "editor/MainScreenFactories.h"
#include "editor/PhotoFlow.h"
#include "editor/PlaybackFlow.h"
#include "editor/ShareFlow.h"
#include "editor/SideFlow.h"
#include "editor/SourceFlow.h"
#include "editor/ToolHostFlow.h"
#include "editor/ToolSheetFlow.h"
#include "editor/TrimFlow.h"

MainScreenFlows::MainScreenFlows(MainScreen &screen, const MainScreenFactories &factories)
    : m_source(std::make_unique<SourceFlow>(screen, *this))
    , m_toolHost(std::make_unique<ToolHostFlow>(screen, *this, factories))
    , m_toolSheet(std::make_unique<ToolSheetFlow>(screen, *this, factories.sheetTools))
    , m_playback(std::make_unique<PlaybackFlow>(screen, *this))
    , m_import(std::make_unique<ImportFlow>(screen, *this, factories))
    , m_export(std::make_unique<ExportFlow>(screen, *this))
    , m_share(std::make_unique<ShareFlow>(screen, *this, factories.vinePostForm))
    , m_side(std::make_unique<SideFlow>(screen, factories))
    , m_trim(
          std::make_unique<TrimFlow>(screen, *this, factories.trimScreen, factories.overlayRefit))
    , m_dub(std::make_unique<DubFlow>(screen, *this, factories.dubScreen))
    , m_photo(std::make_unique<PhotoFlow>(
          screen, *this, factories.photoCropScreen, factories.photoDubScreen))
{
}

// Defined here, where every flow type is complete, so the unique_ptr members can be destroyed.
MainScreenFlows::~MainScreenFlows() = default;
