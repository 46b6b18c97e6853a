#pragma once

#include "editor/ToolEditor.h"
#include "engine/EditCmdHistory.h"

#include <QColor>
#include <memory>

class VideoToolBase;

// A host for tools in tests: a root view of the phone's size with a GPU preview view, the still
// preview's image view, a still preview picture, a colour record and a history. It opens, applies
// and cancels tools as the main screen does, so a tool sees the same editor state it sees there.
class StandInEditor : public ToolEditor {
public:
    explicit StandInEditor(const QImage &still);
    ~StandInEditor() override;

    QWidget *rootView() override { return view(); }
    QImage preview() const override { return m_preview; }
    gpu::ImageView *previewGPU() const override { return m_previewGPU; }
    core::Rect prc() const override { return m_prc; }
    core::Size isc() const override { return m_isc; }
    ColorParam cp() const override { return record; }
    EditCmdHistory *cmd() const override { return &m_history; }
    ui::NavigationBar *bar() const override { return nullptr; }
    ui::ImageView *previewImg() const override { return m_previewImg; }
    void repreview() override { }

    // Makes the tool current: lays the preview out above its panel, then runs its setup.
    VideoToolBase *open(std::unique_ptr<VideoToolBase> tool);
    VideoToolBase *open(long long tag);
    // Records the open tool's command (a colour command's record becomes current) and closes
    // the tool; returns the command.
    std::shared_ptr<EditCmd> apply();
    void cancel();
    // Undoes the newest command; the newest colour record left (or all zero) becomes current.
    void undo();
    // A new still, handed to the open tool as after a seek.
    void seekTo(const QImage &still);

    VideoToolBase *tool() const { return m_tool.get(); }
    // Waits for the GPU view to show a frame rendered after this call, and returns it.
    QImage nextShownFrame();

    ColorParam record{};

private:
    QImage m_preview;
    gpu::ImageView *m_previewGPU = nullptr;
    ui::ImageView *m_previewImg = nullptr;
    core::Rect m_prc;
    core::Size m_isc;
    mutable EditCmdHistory m_history;
    std::unique_ptr<VideoToolBase> m_tool;
};

// A picture of one flat colour.
QImage flatPicture(const QColor &colour, QSize size = QSize(64, 36));
// The mean of (r + g + b) / 3 over a picture, 0 to 255.
double meanLevel(const QImage &picture);
