#pragma once

#include <QString>
#include <QUrl>

#include <memory>

struct ColorParam;
class MainScreen;
class MainScreenFlows;
class SLVideoView;
class VideoItem;

namespace media {
class Asset;
}

// The main screen's working source: the file it edits as loaded and as it stands after its
// trims, the first render item, a new source replacing the old one with its edits, and the
// scrubber's thumbnails of it. Main thread only.
class SourceFlow {
public:
    SourceFlow(MainScreen &screen, MainScreenFlows &flows);

    // Makes the file at `path` the first source.
    void initdefault(const QString &path);
    // The first render item, handed to the frame cache with no colour filters.
    std::shared_ptr<VideoItem> goitem();
    // Makes the file at `url` the working source, clearing the history and the colour record.
    // The file is read on a background queue while the progress HUD covers the screen with a
    // Cancel button, so a slow or hostile file never stalls the window; the screen's
    // sourceLoaded signal tells how the load ended. A file that is not a playable video leaves
    // everything as it was and says so; a cancelled load leaves everything as it was.
    void loadURL();
    // Abandons the running load, if any.
    void cancelLoad();
    // Rebuilds the scrubber for the working source once its tracks and duration are known.
    void setUpSC();
    // Builds the play item for the working source from the history, hands it to the frame
    // cache with the frame filters of `record` (none for null) and plays it.
    void rebuildPlayItem(const ColorParam *record);
    // The player can play the working source.
    void canStartPlaying(SLVideoView *view);

    QUrl url() const { return m_url; }
    void setUrl(const QUrl &url) { m_url = url; }
    std::shared_ptr<media::Asset> asset() const { return m_asset; }
    // The working asset after a trim, or rebuilt by undo and redo.
    void setAsset(std::shared_ptr<media::Asset> asset) { m_asset = std::move(asset); }
    // A newly trimmed working asset, which the player has yet to take.
    void replaceAsset(std::shared_ptr<media::Asset> asset);
    // The source as loaded, before any trim.
    std::shared_ptr<media::Asset> orgasset() const { return m_orgasset; }
    // The file of the first source.
    QString sourcemp4() const { return m_sourcemp4; }
    // 1 while the working asset is the one last set (a source, a trim, a dub).
    int org() const { return m_org; }
    // 1 once the player can play the working source.
    int canplay() const { return m_canplay; }

private:
    void showLoadingHUD();
    // The load of `asset` ended; only the running load's end changes anything.
    void assetLoaded(const std::shared_ptr<media::Asset> &asset);
    // Ends the running load: the HUD goes and the screen says how it ended.
    void finishLoad(bool loaded);

    MainScreen &m_screen;
    MainScreenFlows &m_flows;
    QUrl m_url;
    std::shared_ptr<media::Asset> m_asset; // the source, or its trimmed composition
    std::shared_ptr<media::Asset> m_orgasset; // the source as loaded
    std::shared_ptr<media::Asset> m_loading; // the file being read for loadURL
    QString m_sourcemp4; // the file of the first source
    int m_org = 0; // 1 once a new working asset is set
    int m_canplay = 0; // 1 once the player can play the working source
};
