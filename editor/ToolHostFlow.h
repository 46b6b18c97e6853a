#pragma once

#include "editor/EditSteps.h"
#include "editor/MainScreenFactories.h"
#include "engine/ColorParam.h"
#include "platform/core/Geometry.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>

class EditCmd;
class MainScreen;
class MainScreenFlows;
class QKTabBar;
class VideoToolBase;

// The main screen's tool hosting: opens one tool at a time from the item bar (made by the
// screen's factories), swaps the screen between playing and editing, records Apply as an edit
// command, undoes and redoes commands, and keeps the still preview the open tool works on in
// step with every seek. Owns the screen's colour record. Main thread only.
class ToolHostFlow {
public:
    ToolHostFlow(MainScreen &screen, MainScreenFlows &flows, MainScreenFactories factories);
    ~ToolHostFlow();

    // The item bar's report: every entry pauses the player; the tag picks a tool or a screen.
    int barButtonClicked_ptr_index(QKTabBar *bar, int64_t ptr, int index);
    // Pauses the player before a tool may open. A player that was playing has the picture it
    // stops on rendered again, after frames it made ahead of it; an open tool's still, taken
    // from the newest frame rendered, is taken again once that picture shows.
    void pauseForTool();
    // Makes `tool` current (null closes the current one): the old tool cleans up first, the
    // layout swaps, then the new tool sets up.
    void setTool(std::unique_ptr<VideoToolBase> tool);
    VideoToolBase *currentTool() const { return m_currentTool.get(); }
    void swapToolBarWithEditting(bool editing);
    void swapPreviewWithEditting(bool editing);
    // Apply, doCmd, undo and redo are edit steps: one that must re-fit the overlay pictures
    // ends once a worker thread has done so, while the screen shows that it is busy, and a step
    // asked for meanwhile runs after it.
    void oneditapply();
    void oneditcancel();
    void doCmd(std::shared_ptr<EditCmd> cmd);
    // Makes a colour record current (all zero for null) and rebuilds the play item with it.
    void applyParam(const ColorParam *p);
    void undo();
    void redo();
    // The edit steps, which the trim's steps join.
    EditSteps &editSteps() { return m_steps; }
    // A new source: the history, the undo and redo buttons and the colour record start empty.
    void clearEdits();
    // The undo and redo buttons enabled as the history allows.
    void updateUndoRedo();

    // The still preview: refreshed from the last rendered frame, and after a seek.
    void updatepreview();
    void gotime(float seconds);
    void goup();

    QImage preview() const { return m_preview; }
    core::Rect prc() const { return m_prc; }
    core::Size isc() const { return m_isc; }
    ColorParam cp() const { return m_cp; }

private:
    // Records `cmd` (nothing for null), re-fits the overlay pictures when it moves them, and
    // rebuilds the play item; then runs `then`.
    void recordCmd(const std::shared_ptr<EditCmd> &cmd, std::function<void()> then);
    // Re-fits the overlay pictures when `moved` (TrimFlow::fixCmd), then runs `then`.
    void fitOverlays(bool moved, std::function<void()> then);
    // After an undo or redo of `step` (null when there was none): the working video, the
    // overlay pictures, the play item with the colour record now in force, the scrubber and
    // the buttons; then `then` runs.
    void afterStep(const std::shared_ptr<EditCmd> &step, std::function<void()> then);
    // The last rendered frame before colour filtering with any canvas around the picture taken
    // off, or, before the frame cache has one of the newest item or when the canvas cut part of
    // the picture off it, the video's own picture with the crops and turns drawn into it (white
    // when it cannot be read).
    QImage stillPicture() const;
    // The still in the image view the geometry and canvas tools show: with the colour record
    // in force, as the played and exported frames have it. The colour tools run their own
    // chain over the bare still (preview()), so their live values replace the record's.
    void showStill();
    // Whether doing or undoing `cmd` changes what the canvas and logo commands lie on: a crop
    // or a turn changes the picture's shape, a canvas the ground a logo is placed on. Their
    // pictures and windows are then fitted again (TrimFlow::fixCmd), as after a trim.
    static bool movesOverlays(const EditCmd &cmd);
    // Until the play item rebuilt for `cmd` renders its first frame, the paused screen shows
    // the still the tool worked on (`before`) with the edit applied, as that frame will be;
    // the old frame would stand there meanwhile.
    void showEditedStill(const QImage &before, const EditCmd &cmd);

    MainScreen &m_screen;
    MainScreenFlows &m_flows;
    MainScreenFactories m_factories;
    EditSteps m_steps;
    std::unique_ptr<VideoToolBase> m_currentTool;
    ColorParam m_cp{};
    QImage m_preview;
    core::Rect m_prc;
    core::Size m_isc;
};
