#pragma once

#include "platform/ui/StaticTableViewController.h"

class SubEventDelegate;

// The music browser's first screen: the categories of the app's built-in music (the folders
// of the resource "track.bundle"), last name first. A tap on a category opens its tracks
// (TrackMusicViewController); the cancel button closes the browser and reports nothing. The
// opener presents it as the root of a navigation controller. Main thread only.
class TrackViewController : public ui::StaticTableViewController {
    Q_OBJECT
public:
    explicit TrackViewController(QObject *parent = nullptr);

    // Told of the chosen track (index 20) by the track list; not owned.
    SubEventDelegate *delegate = nullptr;

    void cancel();

protected:
    void viewDidLoad() override;

private:
    void opencategory(const QString &name);
};
