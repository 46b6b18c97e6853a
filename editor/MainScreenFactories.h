#pragma once

#include "engine/OverlayRefit.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class AdsBanner;
class QDProtocol;
class QImage;
class QUrl;
class RWCropViewControllerDelegate;
class SubEventDelegate;
class ToolEditor;
class VideoToolBase;

namespace media {
class Asset;
}
namespace ui {
class ViewController;
}

// One entry of the "Tools" sheet: its title (a string-table key, shown translated) and what
// makes its tool with `editor` as the tool's editor. A maker that answers null opens nothing.
struct SheetTool {
    using Maker = std::function<std::unique_ptr<VideoToolBase>(ToolEditor *editor)>;
    QString title;
    Maker make;
};

// How the main screen makes what lives in the folders above the editor, which it may not
// include: app/ fills these in for the shipped program (app/AppFactories.cpp) and hands them to
// the application delegate; a test fills in stand-ins. A factory left empty makes nothing, so
// the control that would open its piece only pauses the player.
//
// Adding a piece the main screen opens (a side screen, more tools): one field here, one line in
// app/AppFactories.cpp, and a flow class in editor/ that calls it (see docs/architecture.md).
struct MainScreenFactories {
    // The colour tool for a main item-bar tag (MainItemTag), with `editor` as its editor; null
    // for a tag that opens no tool.
    std::function<std::unique_ptr<VideoToolBase>(int64_t tag, ToolEditor *editor)> colorTool;
    // The tools the "Tools" button offers, in the order its sheet lists them; an empty list
    // leaves the button pausing the player only.
    std::vector<SheetTool> sheetTools;
    // The camera screen, its view loaded, reporting its clip or its cancel to `delegate`; the
    // caller presents it.
    std::function<ui::ViewController *(QDProtocol *delegate)> cameraScreen;

    // Side screens. Run once per launch by the application delegate, after the shared GL
    // context exists and before the main screen is made: starts the cross-promotion list.
    std::function<void()> startPromotions;
    // A new settings screen (it reports nothing back).
    std::function<ui::ViewController *()> settingsScreen;
    // Shows the cross-promotion popup over `presenter`.
    std::function<void(ui::ViewController *presenter)> showPromotions;
    // A new ad banner component.
    std::function<std::unique_ptr<AdsBanner>()> adsBanner;
    // The trim screen on `asset`, reporting to `delegate`; not yet shown, owned by whoever
    // presents it.
    using TrimScreen = std::function<ui::ViewController *(
        std::shared_ptr<media::Asset> asset, SubEventDelegate *delegate)>;
    TrimScreen trimScreen;
    // What re-fits the newest canvas and logo commands after a trim changed the working video
    // (its freshPreview hook is the screen's own; the others come from the tools).
    OverlayRefitters overlayRefit;
    // Shows the Vine post form in its dialog over the window for the finished square video at
    // `mp4path` and its poster at `jpgpath`.
    using VinePostForm = std::function<void(const QString &mp4path, const QString &jpgpath)>;
    VinePostForm vinePostForm;

    // The dubbing screen over `asset`, whose pictures it shows and whose length limits a chosen
    // sound, reporting to `delegate`; in mix mode the new sound goes over the sound of `music`,
    // which `musicWav` holds as a 16-bit WAV at 44100 Hz. Not yet shown; owned by whoever
    // presents it.
    struct DubSetup {
        std::shared_ptr<media::Asset> asset;
        std::shared_ptr<media::Asset> music; // null in dub mode
        QString musicWav;
    };
    using DubScreen
        = std::function<ui::ViewController *(const DubSetup &setup, SubEventDelegate *delegate)>;
    DubScreen dubScreen;

    // The photo crop screen on `image` with the whole picture as its crop rectangle, reporting
    // to `delegate`; not yet shown, owned by whoever presents it.
    using PhotoCropScreen = std::function<ui::ViewController *(
        const QImage &image, RWCropViewControllerDelegate *delegate)>;
    PhotoCropScreen photoCropScreen;
    // The photo dubbing screen over `image` (upright, long side at most 1024), calling `done`
    // once with the file URL of the finished movie; not yet shown, owned by whoever presents it.
    using PhotoDubScreen = std::function<ui::ViewController *(
        const QImage &image, std::function<void(const QUrl &movie)> done)>;
    PhotoDubScreen photoDubScreen;
};
