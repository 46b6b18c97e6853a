#pragma once

#include "editor/SLVideoView.h"
#include "editor/SLVideoViewDelegate.h"
#include "editor/SubEventDelegate.h"
#include "platform/media/Asset.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageSegmentedControl.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "screens/trim/ScSimpleDelegate.h"
#include "screens/trim/TCScrubber.h"
#include "screens/trim/TCScrubberSimple.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <memory>

// The trim screen: the user picks a range of one video or sound and whether to keep it or cut
// it out, on a player, a trim bar over the whole clip and a filmstrip, with "Start here" and
// "End here" taking the play position. "Apply" reports the choice to the delegate with index
// 10; "Cancel" reports nothing. Either closes the screen: the player stops, both thumbnail
// jobs are told to stop, and the navigation controller the screen was presented in is
// dismissed. The presenter sets `asset`, `delegate` and optionally `st`, `et` and `img` before
// the view loads. Main thread only.
class TrimViewController : public ui::ViewController,
                           public SLVideoViewDelegate,
                           public ScSimpleDelegate {
    Q_OBJECT
    Q_PROPERTY(float st MEMBER st)
    Q_PROPERTY(float et MEMBER et)
    Q_PROPERTY(int mode MEMBER mode)
public:
    explicit TrimViewController(QObject *parent = nullptr);
    ~TrimViewController() override;

    std::shared_ptr<media::Asset> asset;
    SubEventDelegate *delegate = nullptr; // not owned
    float st = 0; // in: a preset start (0 none); out: the chosen start
    float et = 0; // in: a preset end (0 none); out: the chosen end
    int mode = 0; // out: 0 keep the range, 1 cut it out
    QImage img; // what the player shows for a clip without pictures
    float duration = 10; // the clip's length; 1 for a clip shorter than 0.1 s

    void setAsset(std::shared_ptr<media::Asset> a) { asset = std::move(a); }
    void setDelegate(SubEventDelegate *d) { delegate = d; }

    TCScrubberSimple *sc() const { return m_sc; }
    TCScrubber *rub() const { return m_rub; }
    SLVideoView *vview() const { return m_vview; }
    ui::Button *btnl() const { return m_btnl; }
    ui::Button *btnr() const { return m_btnr; }
    ui::Button *playButton() const { return m_play; }
    QLabel *textl() const { return m_textl; }
    QLabel *textr() const { return m_textr; }
    QLabel *textc() const { return m_textc; }
    QLabel *textk() const { return m_textk; }
    ui::ImageView *imagel() const { return m_imagel; }
    ui::ImageView *imager() const { return m_imager; }
    ui::ImageView *imagec() const { return m_imagec; }
    ui::ImageSegmentedControl *seg() const { return m_seg; }
    ui::BarButtonItem *cancelItem() const { return m_cancel; }
    ui::BarButtonItem *applyItem() const { return m_apply; }

    void setUpSC();
    void updateStart(float t);
    void updateEnd(float t);
    void updateUI();
    void Selectbutton();
    void ontleft();
    void ontright();
    void play();
    void cancel();
    void done();

    // The trim bar's reports.
    void ontm_ind(float time, int which) override;
    void ontm2_tm2(float start, float end) override;
    // The player's reports.
    void playEnd(SLVideoView *view) override;
    void currentPlayerTimeLengh(double seconds) override;
    // The filmstrip's scrolling.
    void scrollViewWillBeginDragging();
    void scrollViewDidEndDragging_willDecelerate(bool decelerate);
    void scrollViewDidEndDecelerating();

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void buildControls();
    void makeSwitch();
    // Says that a sound which cannot be opened or read through cannot be used, and takes
    // Apply away.
    void refuseUnreadableSound();
    // Stops the player and the thumbnail jobs and lets the player go.
    void shutDown();
    void dismiss();
    void seekToFilmstrip();

    QPointer<SLVideoView> m_vview;
    QPointer<TCScrubberSimple> m_sc;
    QPointer<TCScrubber> m_rub;
    QPointer<ui::Button> m_btnl, m_btnr, m_play;
    QPointer<QLabel> m_textl, m_textr, m_textc, m_textk;
    QPointer<ui::ImageView> m_imagel, m_imager, m_imagec;
    QPointer<ui::ImageSegmentedControl> m_seg;
    ui::BarButtonItem *m_cancel = nullptr;
    ui::BarButtonItem *m_apply = nullptr;
};
