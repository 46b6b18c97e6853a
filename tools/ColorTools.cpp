#include "tools/ColorTools.h"

#include "tools/VideoBriTool.h"
#include "tools/VideoConTool.h"
#include "tools/VideoCurveTool.h"
#include "tools/VideoKeepColorTool.h"
#include "tools/VideoMapTool.h"
#include "tools/VideoRGBTool.h"
#include "tools/VideoReColorTool.h"
#include "tools/VideoTempTool.h"
#include "tools/VideoVigTool.h"

std::unique_ptr<VideoToolBase> createColorTool(long long tag, ToolEditor *editor)
{
    switch (tag) {
    case 0:
        return std::make_unique<VideoKeepColorTool>(editor);
    case 1:
        return std::make_unique<VideoReColorTool>(editor);
    case 2:
        return std::make_unique<VideoCurveTool>(editor);
    case 3:
        return std::make_unique<VideoBriTool>(editor);
    case 4:
        return std::make_unique<VideoRGBTool>(editor);
    case 5:
        return std::make_unique<VideoVigTool>(editor);
    case 8:
        return std::make_unique<VideoConTool>(editor);
    case 9:
        return std::make_unique<VideoTempTool>(editor);
    case 10:
        return std::make_unique<VideoMapTool>(editor);
    default:
        return nullptr;
    }
}
