/*
 * Builds the bundle of factory functions the main screen calls to create its tools and side
 * screens, wired to the concrete classes the program ships. Sheet tools go through `sheetTool`,
 * which pairs a title with a maker that builds the tool around the editor it is given. Screen
 * factories create the controller with `new`, apply the setup they are handed and return it as a
 * `ui::ViewController` pointer. The two dubbing screens each get their own `soundTrimScreen()`
 * factory, so they can open a trim screen on a chosen sound without depending on the main screen's
 * factories.
 */
#include "app/AppFactories.h"

#include "canvas/RWCropViewController.h"
#include "canvas/VideoFrameTool.h"
#include "canvas/VideoLogoTool.h"
#include "canvas/VideoShapeTool.h"
#include "canvas/VideoSquareTool.h"
#include "canvas/VideoVIPTool.h"
#include "dubbing/DubViewController.h"
#include "dubbing/PhotoDubViewController.h"
#include "editor/VideoToolBase.h"
#include "geometry/VideoRegionCropTool.h"
#include "geometry/VideoRotateTool.h"
#include "screens/camera/CameraViewController.h"
#include "screens/camera/QDCameraView.h"
#include "screens/side/AdsHelp.h"
#include "screens/side/PromoList.h"
#include "screens/side/PromoPopup.h"
#include "screens/side/SetViewController.h"
#include "screens/trim/TrimViewController.h"
#include "screens/vine/VineViewController.h"
#include "tools/ColorTools.h"

namespace {

// A sheet entry that opens a new `Tool` with the main screen as its editor.
template <class Tool> SheetTool sheetTool(const char *title)
{
    // The lambda captures nothing, so every entry is just a title plus a stateless maker; each
    // call builds a new `Tool`, so opening the same entry twice gives two separate tools.
    return {QString::fromLatin1(title), [](ToolEditor *editor) -> std::unique_ptr<VideoToolBase> {
                return std::make_unique<Tool>(editor);
            }};
}

} // namespace

SoundTrimScreen soundTrimScreen()
{
    // Unlike the plain trim factory in `appFactories`, this one also passes the setup's artwork
    // into `img` and its end into `et`.
    return [](const SoundTrimSetup &setup, SubEventDelegate *delegate) -> ui::ViewController * {
        auto *screen = new TrimViewController;
        screen->setAsset(setup.sound);
        screen->setDelegate(delegate);
        screen->img = setup.artwork;
        screen->et = setup.end;
        return screen;
    };
}

MainScreenFactories appFactories()
{
    MainScreenFactories factories;
    factories.colorTool = createColorTool;
    factories.sheetTools = {
        sheetTool<VideoSquareTool>("Canvas"),
        sheetTool<VideoShapeTool>("Shape"),
        sheetTool<VideoFrameTool>("Frame"),
        sheetTool<VideoLogoTool>("Logo"),
        sheetTool<VideoVIPTool>("Video in Photo"),
        sheetTool<VideoRegionCropTool>("Crop"),
        sheetTool<VideoRotateTool>("Rotate"),
    };
    // The overlay refit entries are static functions of the tools, so the main screen can call
    // them without building a tool.
    factories.overlayRefit.squareCanvas = VideoSquareTool::updateCmd_preimg;
    factories.overlayRefit.shapeCanvas = VideoShapeTool::updateCmd_preimg;
    factories.overlayRefit.logo = VideoLogoTool::updateCmd_lastcmd_preimg;
    // The delegate is set on the camera view inside the controller, not on the controller itself.
    factories.cameraScreen = [](QDProtocol *delegate) -> ui::ViewController * {
        auto *camera = new CameraViewController;
        camera->cameraView()->setDelegate(delegate);
        return camera;
    };
    factories.startPromotions = PromoList::initgift;
    factories.settingsScreen = [] { return new SetViewController; };
    factories.showPromotions = PromoPopup::showRec;
    factories.adsBanner = [] { return std::make_unique<AdsHelp>(); };
    factories.trimScreen = [](std::shared_ptr<media::Asset> asset, SubEventDelegate *delegate) {
        auto *screen = new TrimViewController;
        screen->setAsset(std::move(asset));
        screen->setDelegate(delegate);
        // The cast makes the lambda's deduced return type `ui::ViewController *`, the type the
        // other screen factories return, rather than `TrimViewController *`.
        return static_cast<ui::ViewController *>(screen);
    };
    factories.vinePostForm = presentVinePostForm;
    factories.dubScreen = [](const MainScreenFactories::DubSetup &setup,
                              SubEventDelegate *delegate) -> ui::ViewController * {
        auto *screen = new DubViewController(soundTrimScreen());
        screen->asset = setup.asset;
        // `asset` and `assetv` both receive the same video asset.
        screen->assetv = setup.asset;
        screen->asseta = setup.music;
        screen->apath = setup.musicWav;
        // `ismix` is 1 exactly when a music asset was given; with no music (a null `setup.music`)
        // it stays 0.
        screen->ismix = setup.music ? 1 : 0;
        screen->delegate = delegate;
        return screen;
    };
    factories.photoCropScreen = [](const QImage &image, RWCropViewControllerDelegate *delegate) {
        auto *screen = new RWCropViewController;
        screen->setDelegate(delegate);
        screen->setImage(UIImage(image));
        // The crop starts as the whole picture. For example, a 1920 x 1080 image gives the rect
        // (0, 0, 1920, 1080), so an untouched crop keeps everything.
        screen->setImageCropRect(core::Rect(0, 0, image.width(), image.height()));
        return static_cast<ui::ViewController *>(screen);
    };
    factories.photoDubScreen
        = [](const QImage &image, std::function<void(const QUrl &)> done) -> ui::ViewController * {
        auto *screen = new PhotoDubViewController(soundTrimScreen());
        screen->setImage(image);
        screen->setDoneBlock(std::move(done));
        return screen;
    };
    return factories;
}
