#pragma once

#include "tests/tools/StandInEditor.h"

#include <QSize>
#include <memory>

// A geometry tool open over a flat still of `still` pixels on a stand-in editor, as the main
// screen opens it.
template <typename Tool> struct ToolScreen {
    explicit ToolScreen(QSize still)
        : editor(flatPicture(Qt::darkCyan, still))
    {
        tool = static_cast<Tool *>(editor.open(std::make_unique<Tool>(&editor)));
    }

    StandInEditor editor;
    Tool *tool = nullptr;
};
