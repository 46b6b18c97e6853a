#pragma once

#include "platform/core/MediaTime.h"
#include "platform/media/Asset.h"
#include "platform/media/AudioMix.h"
#include "platform/media/ExportPreset.h"
#include "platform/media/MutableVideoComposition.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace media {

// Renders an asset (a file or a composition) through its video composition and audio mix
// into a new file: H.264/AAC in MPEG-4 or QuickTime, or AAC in M4A, as the preset says. The
// export runs on a thread of its own; the file appears at the output path only once it is
// complete: a failed or cancelled export leaves nothing there. Set up on one thread, then
// call exportAsynchronously() once; status(), progress() and cancelExport() from any thread.
class ExportSession : public std::enable_shared_from_this<ExportSession> {
public:
    // Numbered as callers compare them (3 is completed).
    enum class Status {
        Unknown = 0,
        Waiting = 1,
        Exporting = 2,
        Completed = 3,
        Failed = 4,
        Cancelled = 5
    };
    enum class FileType { Mpeg4, QuickTimeMovie, AppleM4A };

    // Null for an unknown preset name (ExportPreset::allNames()).
    static std::shared_ptr<ExportSession> create(
        std::shared_ptr<const Asset> asset, const QString &presetName);

    QString presetName() const { return m_preset.name; }
    std::vector<FileType> supportedFileTypes() const;

    void setOutputURL(const QString &path) { m_outputPath = path; }
    QString outputURL() const { return m_outputPath; }
    void setOutputFileType(FileType type) { m_fileType = type; }
    // Puts the index before the media data so the file can play while it downloads.
    void setShouldOptimizeForNetworkUse(bool optimize) { m_fastStart = optimize; }
    // Only this part of the asset; the whole asset when unset.
    void setTimeRange(const core::TimeRange &range) { m_timeRange = range; }
    void setVideoComposition(std::shared_ptr<const MutableVideoComposition> composition)
    {
        m_videoComposition = std::move(composition);
    }
    void setAudioMix(std::shared_ptr<const AudioMix> mix) { m_audioMix = std::move(mix); }
    // Keeps the pictures at the video composition's render size, whatever size the preset
    // would bring them to: for a target that asks for an exact size. The preset still sets
    // the compression.
    void setKeepsRenderSize(bool keep) { m_keepsRenderSize = keep; }

    // Starts the export; `completion` runs once on the export's thread when it has ended.
    void exportAsynchronously(std::function<void()> completion);
    // Stops the export soon: it ends as Cancelled and leaves no file.
    void cancelExport();
    // Cancels every running export and waits for their threads to end (their completions have
    // run then). Runs by itself when the application quits, so no export thread outlives it.
    static void cancelAllAndWait();

    Status status() const { return m_status.load(); }
    QString error() const;
    // From 0 to 1.
    float progress() const { return m_progress.load(); }

private:
    ExportSession(std::shared_ptr<const Asset> asset, ExportPreset preset);
    // The export itself; returns the status it ended with and sets the error.
    Status run(const QString &partialPath);
    Status fail(const QString &error);

    std::shared_ptr<const Asset> m_asset;
    ExportPreset m_preset;
    QString m_outputPath;
    std::optional<FileType> m_fileType;
    bool m_fastStart = false;
    bool m_keepsRenderSize = false;
    std::optional<core::TimeRange> m_timeRange;
    std::shared_ptr<const MutableVideoComposition> m_videoComposition;
    std::shared_ptr<const AudioMix> m_audioMix;

    std::atomic<Status> m_status{Status::Unknown};
    std::atomic<float> m_progress{0};
    std::atomic<bool> m_cancelled{false};
    mutable std::mutex m_errorMutex;
    QString m_error;
};

} // namespace media
