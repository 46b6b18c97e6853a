/*
 * Maps a main-item tag to a new colour tool built on the given editor, which the caller then owns.
 * Any tag other than the nine handled here gives null, so callers must check the result.
 */
#include "tools/ColorTools.h"

#include "editor/MainItemBar.h"
#include "tools/VideoBriTool.h"
#include "tools/VideoConTool.h"
#include "tools/VideoCurveTool.h"
#include "tools/VideoKeepColorTool.h"
#include "tools/VideoMapTool.h"
#include "tools/VideoRGBTool.h"
#include "tools/VideoReColorTool.h"
#include "tools/VideoTempTool.h"
#include "tools/VideoVigTool.h"

std::unique_ptr<VideoToolBase> createColorTool(int64_t tag, ToolEditor *editor)
{
    switch (tag) {
    case MainItemTag::kKeepColor:
        return std::make_unique<VideoKeepColorTool>(editor);
    case MainItemTag::kRecolor:
        return std::make_unique<VideoReColorTool>(editor);
    case MainItemTag::kCurve:
        return std::make_unique<VideoCurveTool>(editor);
    case MainItemTag::kHsb:
        return std::make_unique<VideoBriTool>(editor);
    case MainItemTag::kRgb:
        return std::make_unique<VideoRGBTool>(editor);
    case MainItemTag::kVignette:
        return std::make_unique<VideoVigTool>(editor);
    case MainItemTag::kContrast:
        return std::make_unique<VideoConTool>(editor);
    case MainItemTag::kTemperature:
        return std::make_unique<VideoTempTool>(editor);
    case MainItemTag::kMap:
        return std::make_unique<VideoMapTool>(editor);
    default:
        return nullptr;
    }
}
