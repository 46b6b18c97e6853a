#pragma once

#include <memory>

class DubFlow;
class ExportFlow;
class ImportFlow;
class MainScreen;
class PhotoFlow;
class PlaybackFlow;
class ShareFlow;
class SideFlow;
class SourceFlow;
class ToolHostFlow;
class ToolSheetFlow;
class TrimFlow;
struct MainScreenFactories;

// The main screen's flows, one job each, made together so that a flow calls the sibling flow it
// needs directly: each is handed the screen's narrow interface and this set. Owned by the
// screen, which forwards its own members into them. Main thread only.
class MainScreenFlows {
public:
    // Each flow is handed the factories of its job.
    MainScreenFlows(MainScreen &screen, const MainScreenFactories &factories);
    ~MainScreenFlows();
    MainScreenFlows(const MainScreenFlows &) = delete;
    MainScreenFlows &operator=(const MainScreenFlows &) = delete;

    SourceFlow &sourceFlow() const { return *m_source; }
    ToolHostFlow &toolHostFlow() const { return *m_toolHost; }
    ToolSheetFlow &toolSheetFlow() const { return *m_toolSheet; }
    PlaybackFlow &playbackFlow() const { return *m_playback; }
    ImportFlow &importFlow() const { return *m_import; }
    ExportFlow &exportFlow() const { return *m_export; }
    ShareFlow &shareFlow() const { return *m_share; }
    SideFlow &sideFlow() const { return *m_side; }
    TrimFlow &trimFlow() const { return *m_trim; }
    DubFlow &dubFlow() const { return *m_dub; }
    PhotoFlow &photoFlow() const { return *m_photo; }

private:
    std::unique_ptr<SourceFlow> m_source;
    std::unique_ptr<ToolHostFlow> m_toolHost;
    std::unique_ptr<ToolSheetFlow> m_toolSheet;
    std::unique_ptr<PlaybackFlow> m_playback;
    std::unique_ptr<ImportFlow> m_import;
    std::unique_ptr<ExportFlow> m_export;
    std::unique_ptr<ShareFlow> m_share;
    std::unique_ptr<SideFlow> m_side;
    std::unique_ptr<TrimFlow> m_trim;
    std::unique_ptr<DubFlow> m_dub;
    std::unique_ptr<PhotoFlow> m_photo;
};
