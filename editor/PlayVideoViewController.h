#pragma once

#include "editor/SLVideoView.h"
#include "editor/SLVideoViewDelegate.h"
#include "editor/VScrubber.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QUrl>
#include <functional>

namespace ui {
class Toolbar;
class BarButtonItem;
} // namespace ui

// The preview-and-choose screen of an import: plays a picked video with its own player and
// thumbnail strip, and hands the URL to doneBlock on "Choose", after the picker it sits in
// has been dismissed; "Cancel" goes back to the picker. Its player goes when the screen
// disappears or on "Choose". Pushed onto the photo-library picker's stack. Main thread only.
class PlayVideoViewController : public ui::ViewController, public SLVideoViewDelegate {
    Q_OBJECT
public:
    explicit PlayVideoViewController(QObject *parent = nullptr);
    ~PlayVideoViewController() override;

    QUrl url;
    std::function<void(const QUrl &)> doneBlock;

    SLVideoView *vview() const { return m_vview; }
    VScrubber *sc() const { return m_sc; }
    ui::Toolbar *toolbar() const { return m_toolbar; }
    ui::BarButtonItem *chooseItem() const { return m_choose; }
    ui::BarButtonItem *cancelItem() const { return m_cancel; }

    void onchoose();
    void cancel();
    // Both replay the video from the start.
    void play();
    void onPlay();
    void setUpSC();

    // The player's reports.
    void playEnd(SLVideoView *view) override;
    void currentPlayerTimeLengh(double seconds) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void releasePlayer();

    QPointer<VScrubber> m_sc;
    QPointer<SLVideoView> m_vview;
    ui::Toolbar *m_toolbar = nullptr;
    ui::BarButtonItem *m_cancel = nullptr;
    ui::BarButtonItem *m_choose = nullptr;
};
