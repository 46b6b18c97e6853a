#pragma once

#include "platform/ui/ViewController.h"

class QDCameraView;

// The camera screen: a controller whose whole view is one QDCameraView of the screen's size.
// Its presenter loads the view (view()), sets the camera view's delegate and presents it
// modally. Main thread only.
class CameraViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit CameraViewController(QObject *parent = nullptr);

    // The camera view, built on first use.
    QDCameraView *cameraView();

protected:
    void loadView() override;
};
