#pragma once

#include "platform/ui/ViewController.h"

#include <QString>
#include <QVariantMap>

namespace ui {

class ImagePickerController;

// What the system image picker reports to its owner: a finished pick with its info (the media
// URL under ImagePickerController::kMediaURL), or a cancel. The owner dismisses the picker.
// Main thread.
class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerController_didFinishPickingMediaWithInfo(
        ImagePickerController *picker, const QVariantMap &info)
        = 0;
    virtual void imagePickerControllerDidCancel(ImagePickerController *picker) = 0;
};

// The system picker of camera takes and library items, as far as its owner sees it: a screen
// to present and the delegate that hears its result. Main thread only.
class ImagePickerController : public ViewController {
    Q_OBJECT
public:
    // The info key of the picked movie's file URL (a QUrl).
    static const QString kMediaURL;

    explicit ImagePickerController(QObject *parent = nullptr);

    ImagePickerControllerDelegate *delegate = nullptr;
};

} // namespace ui
