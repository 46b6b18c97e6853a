#pragma once

#include "platform/core/AffineTransform.h"
#include "platform/core/Geometry.h"

#include <QStringList>

// The picture of a merged recording: its render size for a ratio mode, and the translation
// that centres the recorded picture in it.
struct MergeLayout {
    core::Size renderSize;
    // Applied after the take's own transform.
    core::AffineTransform centring;
    // Console notes for a render side that is not a multiple of 4.
    QStringList notes;
};

// `x` truncated to an integer, then down to a multiple of 4.
int R4(double x);

// The layout for a take whose pictures are `naturalSize` large and shown through `preferred`,
// merged in ratio mode `mode` (0 square, 1 wide 16:9, 2 full frame). A landscape picture keeps
// its height; a portrait one keeps its width.
MergeLayout mergeLayout(
    const core::Size &naturalSize, const core::AffineTransform &preferred, int mode);
