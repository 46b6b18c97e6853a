#pragma once

#include "editor/MainScreenFactories.h"

#include <QVariantMap>

class MainScreen;
class MainScreenFlows;
class QUrl;

namespace ui {
class ImagePickerController;
}

// How a new video reaches the main screen: the import sheet, the camera, the library picker
// with its preview-and-choose screen, and the answers of the camera and the system picker (the
// sheet's photo path is PhotoFlow's). Every path ends in SourceFlow's loadURL. The camera screen
// comes from the screen's factories and reports to the screen, which hands its answers back here.
// Main thread only.
class ImportFlow {
public:
    ImportFlow(MainScreen &screen, MainScreenFlows &flows, MainScreenFactories factories);

    // The import sheet; its report comes back through didClickOnImageIndex.
    void open();
    // 0 camera, 1 library, 2 photo; anything else does nothing.
    void didClickOnImageIndex(int index);
    void onCamera();
    void onLibrary();
    void onqddone(const QUrl &url);
    void onqdcancel();
    void browseEntireLibrary();
    void browseCameraRoll();
    void presentPhotoPickerForGroupWithURL(const QUrl &group);
    void imagePickerController_didFinishPickingMediaWithInfo(
        ui::ImagePickerController *picker, const QVariantMap &info);
    void imagePickerControllerDidCancel(ui::ImagePickerController *picker);

private:
    MainScreen &m_screen;
    MainScreenFlows &m_flows;
    MainScreenFactories m_factories;
};
