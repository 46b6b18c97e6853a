#include "app/AppFactories.h"

#include "editor/VideoToolBase.h"
#include "screens/camera/CameraViewController.h"
#include "screens/camera/QDCameraView.h"
#include "tools/ColorTools.h"

MainScreenFactories appFactories()
{
    MainScreenFactories factories;
    factories.colorTool = createColorTool;
    factories.cameraScreen = [](QDProtocol *delegate) -> ui::ViewController * {
        auto *camera = new CameraViewController;
        camera->cameraView()->setDelegate(delegate);
        return camera;
    };
    return factories;
}
