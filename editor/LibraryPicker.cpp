/*
 * Makes the picker that the import paths use, styled with an opaque sky-blue bar and white
 * buttons. It only configures the picker; the caller adds handlers and presents it.
 */
#include "editor/LibraryPicker.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/Palette.h"
#include "platform/ui/PhotoPickerController.h"

ui::PhotoPickerController *makeLibraryPicker(const QUrl &group, ui::LibraryMediaType type)
{
    auto *picker = new ui::PhotoPickerController(group, type);
    ui::NavigationBar *bar = picker->navigationBar();
    bar->setTranslucent(false);
    bar->setBarTintColor(ui::palette::skyBlue());
    bar->setTintColor(Qt::white);
    bar->setBarStyle(ui::NavigationBar::Style::Black);
    picker->setActionTitle(QStringLiteral("Upload"));
    picker->setAllowsMultipleSelection(false);
    return picker;
}
