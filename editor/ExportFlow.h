#pragma once

#include "platform/core/Geometry.h"

#include <QString>

#include <functional>
#include <memory>

class MainScreen;
class MainScreenFlows;
class VideoItem;

namespace media {
class ExportSession;
}

// Renders the edited video into a new MPEG-4 file in the temporary folder for a share target:
// earlier exports are removed, the history's render item at the requested size and the newest
// colour record are exported at the stored quality under a progress HUD, and the play item is
// rebuilt afterwards. While the export runs the paused player lets go of its decoder and the
// scrub strip's thumbnails wait; they go on once it is over, however it ended. Main thread only.
class ExportFlow {
public:
    // Gets 0 and the exporter's error; runs only after a complete export.
    using ExportCompletion = std::function<void(int, const QString &error)>;

    ExportFlow(MainScreen &screen, MainScreenFlows &flows);

    // Size 0 x 0 is the video's own render size; a length up to 1 s is the whole video.
    void saveVideoAs2_length_quality_complete(
        core::Size size, float length, int quality, ExportCompletion completion);
    void saveVideoAs_item_s2_length_quality_complete(const QString &path,
        const std::shared_ptr<VideoItem> &item, core::Size size, float length, int quality,
        ExportCompletion completion);
    // Deletes earlier exports (and the other working files whose names begin with "out").
    void removeOutFile();
    // Copies the running export's progress into the progress HUD.
    void updateProgress();

    // The newest export's path.
    QString outmp4() const { return m_outmp4; }
    // The running export, or the last one.
    std::shared_ptr<media::ExportSession> exportSession() const { return m_exportSession; }

private:
    MainScreen &m_screen;
    MainScreenFlows &m_flows;
    QString m_outmp4;
    std::shared_ptr<media::ExportSession> m_exportSession;
};

// The alert of the export and album failures: titled "Video", with one "OK".
void showVideoAlert(const QString &message);
// That alert for an export that did not produce what its target needs.
void showExportFailedAlert();
