#pragma once

#include "platform/ui/PhotoLibrary.h"

#include <QUrl>

namespace ui {
class PhotoPickerController;
}

// The library picker as the main screen's import paths open it, on `group` (empty: the
// whole library of that type): the app's sky-blue opaque bar with white buttons, the action
// "Upload", one item at a time. Not yet shown. Main thread.
ui::PhotoPickerController *makeLibraryPicker(const QUrl &group, ui::LibraryMediaType type);
