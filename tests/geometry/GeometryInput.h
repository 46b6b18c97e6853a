#pragma once

#include "geometry/NCropRectView.h"
#include "geometry/VideoRotateTool.h"
#include "platform/ui/Button.h"
#include "shared/NResizeControl.h"
#include "tests/UserInput.h"

#include <QPoint>

// A user's finger on the geometry tools' controls, through the window as tests/UserInput.h
// sends it: a control that is hidden or covered fails the running test.

// A finger on the middle of a crop rectangle's corner handle, moving by `by`; returns whether
// the finger reached the handle.
inline bool dragHandle(NResizeControl *handle, QPoint by)
{
    const QPoint middle(NResizeControl::kSize / 2, NResizeControl::kSize / 2);
    return handle && userinput::drag(handle, middle, middle + by);
}

// Taps the rotate tool's panel button named after its icon ("rotatel", "fliph"...); returns
// whether the tap reached it.
inline bool tapPanelButton(VideoRotateTool *tool, const char *name)
{
    auto *button = tool->panel1->findChild<ui::Button *>(QString::fromLatin1(name));
    return button && userinput::tap(button);
}
