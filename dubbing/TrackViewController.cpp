/*
 * Shows the top-level entries of track.bundle as the music browser's categories. A tap pushes a
 * track list for that entry and passes this screen's delegate on to it. Cancel dismisses the
 * browser.
 */
#include "dubbing/TrackViewController.h"

#include "dubbing/TrackBundle.h"
#include "dubbing/TrackMusicViewController.h"
#include "platform/core/StringTable.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageNamed.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableViewCell.h"

#include <QLabel>

TrackViewController::TrackViewController(QObject *parent)
    : ui::StaticTableViewController(ui::TableView::Style::Plain, parent)
{
    setTitle(core::localizedString(QStringLiteral("Music")));
}

void TrackViewController::viewDidLoad()
{
    setTitle(core::localizedString(QStringLiteral("Music")));
    auto *cancelItem = new ui::BarButtonItem(ui::imageNamed(QStringLiteral("cancel.png")));
    connect(cancelItem, &ui::BarButtonItem::triggered, this, &TrackViewController::cancel);
    navigationItem()->setLeftBarButtonItem(cancelItem);

    // Every top-level entry of the bundle, file or folder, gets its own section.
    for (const QString &name : trackbundle::entriesDescending({})) {
        addSection([this, name](Section &section, int) {
            section.addCell(
                [name](ui::TableViewCell *cell, const ui::IndexPath &) {
                    cell->textLabel()->setText(name);
                    cell->imageView()->setImage(ui::imageNamed(QStringLiteral("cd.png")));
                },
                [this, name](ui::TableViewCell *, const ui::IndexPath &) { opencategory(name); });
        });
    }
}

void TrackViewController::opencategory(const QString &name)
{
    auto *tracks = new TrackMusicViewController;
    tracks->folder = name;
    tracks->delegate = delegate;
    // loadnow needs folder already set and builds the sections before the list is pushed.
    tracks->loadnow();
    navigationController()->pushViewController(tracks, true);
}

void TrackViewController::cancel()
{
    // Dismisses the navigation controller holding this screen, or this screen itself when it has
    // none.
    ui::ViewController *holder = navigationController();
    (holder ? holder : this)->dismissViewController(true);
}

#include "moc_TrackViewController.cpp"
