#pragma once

#include "editor/MainScreenFactories.h"

class MainScreen;
class MainScreenFlows;
class QImage;
class QString;
class QUrl;

namespace ui {
class NavigationController;
class ViewController;
} // namespace ui

// The import sheet's photo path: the photo picker over the user's Pictures folder, the photo
// crop screen on the picked photo, then the photo dubbing screen on the cropped picture, all on
// the picker's navigation stack; the finished movie becomes the main screen's source. A photo
// that cannot be read is refused before the crop screen opens. The crop and dubbing screens
// come from the main screen's factories; the crop screen reports to the main screen, which
// hands its answers back here. Main thread only; the photo is read on a worker thread.
class PhotoFlow {
public:
    PhotoFlow(MainScreen &screen, MainScreenFlows &flows,
        MainScreenFactories::PhotoCropScreen cropScreen,
        MainScreenFactories::PhotoDubScreen dubScreen);

    void onPhoto();
    // The cropped picture, upright and at most 1024 on its long side, goes to the photo dubbing
    // screen on the crop screen's stack.
    void cropViewController_didFinishCroppingImage(
        ui::ViewController *controller, const QImage &image);
    // Back to the picker's list.
    void cropViewControllerDidCancel(ui::ViewController *controller);

private:
    // The picked photo, read on a worker thread while the picker shows it is busy, then on the
    // crop screen pushed onto `picker`; an alert when it cannot be read.
    void cropPhoto(const QUrl &photo, ui::NavigationController *picker);
    // The read photo (null with `error` when it could not be read) on the crop screen.
    void showCropScreen(const QImage &picture, const QString &error, const QString &path,
        ui::NavigationController *picker);

    MainScreen &m_screen;
    MainScreenFlows &m_flows;
    MainScreenFactories::PhotoCropScreen m_cropScreen;
    MainScreenFactories::PhotoDubScreen m_dubScreen;
};
