#include "app/AppFactories.h"

#include "editor/VideoToolBase.h"
#include "screens/trim/TrimViewController.h"
#include "tools/ColorTools.h"

MainScreenFactories appFactories()
{
    MainScreenFactories factories;
    factories.colorTool = createColorTool;
    factories.trimScreen = [](std::shared_ptr<media::Asset> asset, SubEventDelegate *delegate) {
        auto *screen = new TrimViewController;
        screen->setAsset(std::move(asset));
        screen->setDelegate(delegate);
        return static_cast<ui::ViewController *>(screen);
    };
    return factories;
}
