#pragma once

#include "app/AppFactories.h"
#include "editor/AppDelegate.h"
#include "editor/CaptureViewController.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <QTemporaryDir>
#include <functional>

class VideoToolBase;

// The app's main screen as the app starts it, hosting the real tools over a clip of the test's
// own. A user's taps on its window open the tools from the item bar by their tags and press
// the navigation bar's Apply and Cancel; the edit can be watched in the tool's GPU preview, in
// the player and in an export of the screen's render item.
class MainScreenHost {
public:
    using Accept = std::function<bool(const QImage &)>;

    // `adjust`, when given, changes the program's factories before the app starts: a test's
    // stand-in for a screen the main screen opens.
    using Adjust = std::function<void(MainScreenFactories &)>;
    explicit MainScreenHost(const Adjust &adjust = {});

    // Makes `clip` the screen's source, as an import does, and waits until the player shows
    // its first frame; false when that never happens.
    bool load(const QString &clip);
    // A tap on the item bar's entry with `tag`; returns the tool it opened (or null).
    VideoToolBase *open(long long tag);
    // A tap on the "Tools" button, then on the sheet's entry titled `title`; returns the tool
    // it opened (or null).
    VideoToolBase *chooseTool(const QString &title);
    // Taps on the navigation bar's Apply and Cancel items of the open tool; after Apply, waits
    // while the screen shows that it is busy.
    void apply();
    void cancel();
    // Taps the undo or redo button and waits while the screen shows that it is busy; false
    // when the button cannot be reached.
    bool undo();
    bool redo();
    // A finger tapping the GPU preview over the point of the still preview at these fractions
    // of its width and height.
    void tapAt(QPointF fraction);

    // Waits until the GPU preview shows a frame that `accept` takes, and returns the frame
    // shown last (a null image before any).
    QImage previewUntil(const Accept &accept);
    // The same for the frame the player shows.
    QImage playedUntil(const Accept &accept);
    // Exports the screen's edit as the screen's render item with its colour record, and
    // returns the movie's path; empty when the export fails.
    QString exportMovie();
    // The same export's first frame, or its frame at `seconds`; null when the export fails.
    QImage exportedFrame(double seconds = 0);

    CaptureViewController *screen = nullptr;

private:
    // The program's own factories without the ad banner: a banner arriving lifts the item bar
    // by 50 while a test taps it or checks where it rests. The side screens' tests show it.
    static MainScreenFactories factoriesWithoutBanner(const Adjust &adjust);

    AppDelegate m_delegate;
    QTemporaryDir m_exports;
    int m_exportCount = 0;
};

// The window the host's screen lies in, where a user's input arrives.
QWidget *windowOf(MainScreenHost &host);
