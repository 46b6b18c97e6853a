/*
 * Defines the picker's media-URL info key and a constructor that only passes on its parent.
 */
#include "platform/ui/ImagePickerController.h"

namespace ui {

const QString ImagePickerController::kMediaURL = QStringLiteral("mediaURL");

ImagePickerController::ImagePickerController(QObject *parent)
    : ViewController(parent)
{
}

} // namespace ui

#include "moc_ImagePickerController.cpp"
