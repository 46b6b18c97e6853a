#pragma once

#include "editor/QDProtocol.h"
#include "platform/ui/Device.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ViewController.h"
#include "screens/camera/CameraViewController.h"
#include "screens/camera/QDCameraView.h"
#include "tests/platform/capture/SyntheticDevices.h"

#include <QList>
#include <QPointer>
#include <QRgb>
#include <QUrl>
#include <gtest/gtest.h>

namespace ui {
class AlertView;
}

namespace testsupport {

// The screen that opens the camera, as the main screen does: it presents the camera screen
// modally and dismisses it on both of its answers, keeping what it was told.
class CameraPresenter : public ui::ViewController, public QDProtocol {
    Q_OBJECT
public:
    void onqdcancel() override;
    void onqddone(const QUrl &url) override;

    int cancelled = 0;
    QList<QUrl> done;
};

// A synthetic camera of `width` x `height` at 30 frames a second, with `extra` filters after it
// (",drawbox=..."), as an FFmpeg input spec.
QString cameraSpec(int width, int height, const QString &extra = QString());

// Whether a pixel is plainly red or blue, with room for what video coding does to colours.
bool isRed(QRgb pixel);
bool isBlue(QRgb pixel);

// The camera screen shown in a phone window as the main screen presents it, with synthetic
// devices; every action goes through taps at window coordinates.
class CameraScreenTest : public ::testing::Test {
protected:
    CameraScreenTest();
    ~CameraScreenTest() override;

    // Opens the window and presents the camera screen on `device`, then waits until its
    // devices have answered and it takes a recording.
    void open(const QString &device = QStringLiteral("phone"));
    // The same without waiting for the devices.
    void present(const QString &device = QStringLiteral("phone"));
    // Waits until the live preview shows a picture.
    bool previewShowsPictures();
    // Taps record, taps stop `seconds` after recording surely began and waits for the
    // recording to be finished. A busy machine runs the test late: `heldSeconds` is how long
    // it held recording, from before the record tap's press to the stop tap.
    void record(double seconds);
    double heldSeconds = 0;
    // Taps the ratio picker to an item: 0 "WIDE SCREEN", 1 "SQUARE", 2 "NORMAL".
    void chooseRatio(int item);
    // Taps "Done" and waits for the merge to end: true once the presenter got an answer or an
    // alert came up.
    bool doneAndWait();

    // The alerts on screen now; the one on top (whose button a finger reaches), its texts as
    // "title | message | button", and a tap on its button.
    QList<ui::AlertView *> openAlerts() const;
    ui::AlertView *topAlert() const;
    QString alertText() const;
    void dismissAlert();

    // Saves the window as a picture under the screenshot folder.
    void screenshot(const QString &name);

    QString temporaryFile(const QString &name) const;

    QDCameraView *view() const { return controller ? controller->cameraView() : nullptr; }

    ui::PhoneWindow *window = nullptr;
    CameraPresenter *presenter = nullptr;
    QPointer<CameraViewController> controller;
};

} // namespace testsupport
