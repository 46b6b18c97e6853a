#pragma once

#include "engine/ColorParam.h"
#include "engine/EditCmd.h"
#include "engine/EditStatus.h"
#include "engine/VideoItem.h"
#include "platform/core/AffineTransform.h"
#include "platform/core/Geometry.h"
#include "platform/media/Asset.h"

#include <QImage>

#include <memory>
#include <vector>

// The undo/redo history of applied edits: `cmdlist` holds the applied commands, oldest first,
// and `cmdhist` the list as it stood at the last `doCmd`, so undone commands can be redone.
// `cmdlist` stays a prefix of `cmdhist` as long as only the operations below change them.
// Main thread only.
class EditCmdHistory {
public:
    using CmdList = std::vector<std::shared_ptr<EditCmd>>;

    CmdList cmdlist;
    CmdList cmdhist;
    core::Rect prc; // the preview rectangle in points
    std::shared_ptr<EditStatus> status;

    // Records an applied command and drops the redo tail; a null command changes nothing.
    void doCmd(std::shared_ptr<EditCmd> cmd);
    // Removes and returns the newest applied command; null when there is none.
    std::shared_ptr<EditCmd> undo();
    // Re-applies the next undone command and returns that same object; null when none is left.
    std::shared_ptr<EditCmd> redo();
    bool canUndo() const;
    bool canRedo() const;
    void clear();

    // The newest applied command whose kind shares a bit with `mask`; null when none does.
    std::shared_ptr<EditCmd> lastCmdofType(int mask) const;
    // The record of the newest applied colour command, copied into one buffer shared by every
    // history; null when there is none. Each call overwrites the buffer, so callers copy it.
    ColorParam *lastColorParam() const;

    // Replay into a still picture: every crop and transform command redrawn into a picture of
    // the newest one's result size (in whole even pixels, as the video replay renders it), red
    // where the picture does not cover it. The same picture when the list is empty.
    QImage applycmd(const QImage &picture) const;

    // How a render item lays its picture out: the picture with every crop and turn of the
    // history (`picture`, in whole even pixels), the canvas it lies on, the size rendered, and
    // `placement`, which takes the picture's pixels to where they are rendered (through the
    // canvas's window, then the canvas scaled to the render size). For `asset` and `ss` as
    // applycmdVideo2_ss takes them.
    struct ItemLayout {
        core::Size picture;
        core::Size canvas;
        core::Size render;
        core::AffineTransform placement;
    };
    ItemLayout itemLayout(const media::Asset *asset, core::Size ss) const;
    // The picture with the history's crops and turns, taken out of `frame`, a frame of the play
    // item for `asset` (which carries every edit already): the canvas around it taken off, at
    // the picture's own size. Null for a null frame, and where the canvas cut more than a
    // cover's spare pixels of the picture off the frame (the frame does not hold it).
    QImage stillOfFrame(const QImage &frame, const media::Asset *asset) const;
    // The other way: `still`, the picture with the history's crops and turns, laid out as a
    // frame of the play item for `asset` (black where the canvas lies), brought within `bound`
    // keeping its shape (an empty bound keeps the render size). Null for a null still.
    QImage frameOfStill(const QImage &still, const media::Asset *asset, QSize bound) const;
    // Replay into a render item for `asset`: a play item at its natural render size when `ss`
    // has a zero side, an export item of exactly `ss` otherwise; null for a null asset. Also
    // publishes the item's transform as currentTrackTransform().
    std::shared_ptr<VideoItem> applycmdVideo2_ss(
        std::shared_ptr<const media::Asset> asset, core::Size ss) const;
    std::shared_ptr<VideoItem> applycmdVideo(std::shared_ptr<const media::Asset> asset) const;
    // A copy of `item` over `asset` with the transform `f1` (after the track's orientation fix
    // when the item has no composition yet) and the render size `f2`; `item` itself when the
    // asset has no video track.
    std::shared_ptr<VideoItem> applycmdVideoTrans_ass_f1_f2(std::shared_ptr<VideoItem> item,
        std::shared_ptr<const media::Asset> asset, core::AffineTransform f1, core::Size f2) const;
    // An item of the asset as it is, at its display size; null without a video track.
    std::shared_ptr<VideoItem> assToItem(std::shared_ptr<const media::Asset> asset) const;
    // The display size of the asset's first video track; 128 x 128 without one.
    static core::Size assSize(const media::Asset *asset);
    // `s` fitted inside `prc`, keeping its shape, centred.
    core::Rect getrc(core::Size s) const;
    // Every trim command applied to `asset` in turn; the asset itself when there is none, and
    // the result so far where a command's range is no trim.
    std::shared_ptr<const media::Asset> trimAsset(std::shared_ptr<const media::Asset> asset) const;
};
