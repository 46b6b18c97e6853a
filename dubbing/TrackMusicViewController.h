#pragma once

#include "platform/media/AudioFilePlayer.h"
#include "platform/ui/StaticTableViewController.h"

#include <memory>

class SubEventDelegate;
namespace ui {
class BarButtonItem;
}

// The tracks of one category of the built-in music. A tap on a track plays it and checks its
// row; "Choose" (enabled once a track was tapped) stops the playing, closes the browser and,
// once it is closed, tells the delegate the last tapped track's path with index 20. Main
// thread only.
class TrackMusicViewController : public ui::StaticTableViewController {
    Q_OBJECT
public:
    explicit TrackMusicViewController(QObject *parent = nullptr);
    ~TrackMusicViewController() override;

    // The category's folder name inside "track.bundle".
    QString folder;
    // Told of the choice; not owned.
    SubEventDelegate *delegate = nullptr;
    // The track playing now; empty when none plays.
    std::unique_ptr<media::AudioFilePlayer> audioplayer;
    // Full path of the last tapped track.
    QString filename;

    // Builds the track list of `folder`; called before the screen is shown.
    void loadnow();
    // Plays the track `name` (a file name in the category's folder) and checks row `index` of
    // `count`.
    void doSel_ind_al(const QString &name, int index, int count);
    void choose();

    ui::BarButtonItem *chooseItem() const { return m_choose; }

protected:
    void viewDidLoad() override;

private:
    ui::BarButtonItem *m_choose = nullptr;
};
