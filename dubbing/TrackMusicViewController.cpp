/*
 * Lists one category's tracks and reports the chosen one. loadnow must run after folder is set; it
 * adds one section per track file. A tap goes through doSel_ind_al, which records the full path,
 * replaces the player and moves the checkmark. choose stops playback and hands the recorded path
 * to the delegate only after the dismissal has finished.
 */
#include "dubbing/TrackMusicViewController.h"

#include "dubbing/TrackBundle.h"
#include "editor/SubEventDelegate.h"
#include "platform/core/StringTable.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageNamed.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableViewCell.h"

#include <QDir>
#include <QLabel>

#include <algorithm>

TrackMusicViewController::TrackMusicViewController(QObject *parent)
    : ui::StaticTableViewController(ui::TableView::Style::Plain, parent)
{
    setTitle(core::localizedString(QStringLiteral("Tracks")));
}

TrackMusicViewController::~TrackMusicViewController() = default;

void TrackMusicViewController::viewDidLoad()
{
    setTitle(core::localizedString(QStringLiteral("Tracks")));
    m_choose = new ui::BarButtonItem(core::localizedString(QStringLiteral("Choose")));
    // Choose stays disabled until a row tap sets filename.
    m_choose->setEnabled(false);
    connect(m_choose, &ui::BarButtonItem::triggered, this, &TrackMusicViewController::choose);
    navigationItem()->setRightBarButtonItem(m_choose);
}

void TrackMusicViewController::loadnow()
{
    const QStringList names = trackbundle::entriesDescending(folder);
    const int count = int(names.size());
    for (int i = 0; i < count; ++i) {
        // The list shows a track's title, its file name without the extension.
        const QString title = names.at(i).left(std::max(0, int(names.at(i).size()) - 4));
        // Each track gets its own section; doSel_ind_al looks cells up as {k, 0} for k below
        // count.
        addSection([this, title, i, count](Section &section, int) {
            section.addCell(
                [title](ui::TableViewCell *cell, const ui::IndexPath &) {
                    cell->textLabel()->setText(title);
                    cell->imageView()->setImage(ui::imageNamed(QStringLiteral("music.png")));
                    cell->setAccessoryType(ui::TableViewCell::AccessoryType::None);
                },
                [this, title, i, count](ui::TableViewCell *, const ui::IndexPath &) {
                    // The file name is rebuilt from the title by appending ".mp4".
                    doSel_ind_al(title + QStringLiteral(".mp4"), i, count);
                    m_choose->setEnabled(true);
                });
        });
    }
}

void TrackMusicViewController::doSel_ind_al(const QString &name, int index, int count)
{
    filename = trackbundle::pathOf(QDir(folder).filePath(name));
    // The previous track is stopped before its player is replaced, so only one plays.
    if (audioplayer)
        audioplayer->stop();
    // When no player can be made, nothing plays, but filename is still recorded and Choose is
    // still enabled.
    audioplayer = media::AudioFilePlayer::create(QUrl::fromLocalFile(filename));
    if (audioplayer) {
        audioplayer->prepareToPlay();
        audioplayer->play();
    }
    for (int k = 0; k < count; ++k) {
        // Cells the table returns as null are skipped; the others get a checkmark only on the
        // tapped row.
        if (ui::TableViewCell *cell = tableView()->cellForRow({k, 0}))
            cell->setAccessoryType(k == index ? ui::TableViewCell::AccessoryType::Checkmark
                                              : ui::TableViewCell::AccessoryType::None);
    }
}

void TrackMusicViewController::choose()
{
    if (audioplayer) {
        audioplayer->stop();
        audioplayer.reset();
    }
    // The browser (and this screen with it) is gone when the owner hears of the choice.
    SubEventDelegate *owner = delegate;
    const QString chosen = filename;
    // Inside a navigation controller the whole browser is dismissed; otherwise only this screen
    // is.
    ui::ViewController *holder = navigationController();
    (holder ? holder : this)->dismissViewController(true, [owner, chosen] {
        if (owner)
            owner->subevent_index(QVariant(chosen), 20);
    });
}

#include "moc_TrackMusicViewController.cpp"
