/*
 * Wraps a view controller in the black, opaque navigation controller used for side screens such as
 * the dubbing screen.
 */
#include "editor/DarkNavigation.h"

#include "platform/ui/BackgroundColor.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

ui::NavigationController *darkNavigationController(ui::ViewController *root, const QColor &barTint)
{
    // The controller is allocated with new and returned, and nothing here deletes it.
    auto *navigation = new ui::NavigationController(root);
    ui::NavigationBar *bar = navigation->navigationBar();
    bar->setBarStyle(ui::NavigationBar::Style::Black);
    bar->setBarTintColor(barTint);
    bar->setTintColor(Qt::white);
    bar->setTranslucent(false);
    ui::setBackgroundColor(navigation->view(), Qt::black);
    return navigation;
}
