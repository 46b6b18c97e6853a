#include "app/AppFactories.h"

#include "editor/VideoToolBase.h"
#include "tools/ColorTools.h"

MainScreenFactories appFactories()
{
    MainScreenFactories factories;
    factories.colorTool = createColorTool;
    return factories;
}
