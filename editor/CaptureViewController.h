#pragma once

#include "editor/AdsProto.h"
#include "editor/MainScreen.h"
#include "editor/MainScreenFactories.h"
#include "editor/MainScreenFlows.h"
#include "editor/QDProtocol.h"
#include "editor/QKBarDelegate.h"
#include "editor/QKTabBar.h"
#include "editor/RWCropViewControllerDelegate.h"
#include "editor/SLVideoView.h"
#include "editor/SLVideoViewDelegate.h"
#include "editor/SubEventDelegate.h"
#include "editor/VScrubber.h"
#include "engine/ColorParam.h"
#include "engine/EditCmdHistory.h"
#include "engine/ORVGLView.h"
#include "engine/VideoItem.h"
#include "platform/gpu/ImageView.h"
#include "platform/media/Asset.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ValueTrackingSlider.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class VideoToolBase;

namespace media {
class ExportSession;
}
namespace ui {
class ActionSheet;
class AlbumWriter;
} // namespace ui

// The app's one root screen: it owns the working video, the edit history and the colour
// record, shows the video with its colour edits, and hosts one tool at a time from its item
// bar with Apply, Cancel, undo and redo. Built once by the application delegate; lives for the
// whole process. Main thread only.
//
// The screen builds and lays out its views itself; every other job is a flow class of its own
// (SourceFlow, ToolHostFlow, ToolSheetFlow, PlaybackFlow, ImportFlow, ExportFlow, ShareFlow,
// SideFlow, TrimFlow, DubFlow, PhotoFlow, all in MainScreenFlows), which sees the screen as a
// MainScreen; the members below that belong to a flow are short forwarders into it.
class CaptureViewController : public MainScreen,
                              public QKBarDelegate,
                              public AdsProto,
                              public SLVideoViewDelegate,
                              public QDProtocol,
                              public SubEventDelegate,
                              public RWCropViewControllerDelegate,
                              public ui::ImagePickerControllerDelegate {
    Q_OBJECT
public:
    // Tools and side screens are made through `factories`.
    explicit CaptureViewController(MainScreenFactories factories = {}, QObject *parent = nullptr);
    ~CaptureViewController() override;

    // The editor interface tools read.
    QWidget *rootView() override { return view(); }
    QImage preview() const override;
    gpu::ImageView *previewGPU() const override { return m_previewGPU; }
    core::Rect prc() const override;
    core::Size isc() const override;
    ColorParam cp() const override;
    EditCmdHistory *cmd() const override { return m_cmd.get(); }
    ui::NavigationBar *bar() const override { return m_bar; }
    ui::ImageView *previewImg() const override { return m_previewImg; }
    void repreview() override;

    // Layout (reads lays out for the banner state; retabbar places the item bar only).
    void reads();
    void retabbar();
    void hideBan(int flag) override;

    // Sources. loadURL reads the file at `url` in the background under the progress HUD and
    // ends with sourceLoaded; it keeps the current source, and says so, when the file is not a
    // playable video.
    void initdefault(const QString &path);
    std::shared_ptr<VideoItem> goitem();
    void loadURL();
    void setUpSC();
    // Makes the GL view redraw after every rendered frame and asks for frames at its pixel size.
    void setupDraw();
    void setUrl(const QUrl &url);
    QUrl url() const;

    // The temporary folder and the application's background and foreground.
    void removeTmpFile();
    void scanDir();
    void enterBackground();
    void enterForeground();

    // Banner hosting.
    void initBand();
    void oncreateads(QWidget *banner) override;
    void onshowads(QWidget *banner) override;
    void removeAds();
    int showads() const { return m_showads; }

    // Tool hosting, undo and redo.
    int barButtonClicked_ptr_index(QKTabBar *bar, int64_t ptr, int index) override;
    void setTool(std::unique_ptr<VideoToolBase> tool);
    VideoToolBase *currentTool() const;
    void swapToolBarWithEditting(bool editing);
    void swapMenuViewWithEditting(bool editing) override;
    void swapPreviewWithEditting(bool editing);
    void oneditapply();
    void oneditcancel();
    void doCmd(std::shared_ptr<EditCmd> cmd);
    void applyParam(const ColorParam *p);
    void undo();
    void redo();
    void updatepreview();
    void gotime(float seconds);
    void goup();

    // The "Tools" button: a sheet of the tools the item bar does not offer, and its report.
    void tools();
    void didChooseTool(int index);

    // The player's reports.
    void playEnd(SLVideoView *view) override;
    void playUpdate(int flag) override;
    void currentPlayerTimeLengh(double seconds) override;
    void bufferTimeLengh(double seconds) override;
    void canStartPlaying(SLVideoView *view) override;

    // Import: the sheet, its report (shared with the share sheet through tempshare), the
    // camera, the library and photo pickers, and the answers of the camera, the system picker
    // and the photo crop screen.
    void open();
    void didClickOnImageIndex(int index);
    void didClickOnCancelButton();
    void onCamera();
    void onLibrary();
    void onPhoto();
    void onqddone(const QUrl &url) override;
    void onqdcancel() override;
    void browseEntireLibrary();
    void browseCameraRoll();
    void presentPhotoPickerForGroupWithURL(const QUrl &group);
    void imagePickerController_didFinishPickingMediaWithInfo(
        ui::ImagePickerController *picker, const QVariantMap &info) override;
    void imagePickerControllerDidCancel(ui::ImagePickerController *picker) override;
    void cropViewController_didFinishCroppingImage(
        ui::ViewController *controller, const QImage &image) override;
    void cropViewControllerDidCancel(ui::ViewController *controller) override;

    // Trim, and the reports of the screens the main screen opens.
    void trim();
    void subevent_index(const QVariant &sender, int index) override;
    void dotrim_endtm_mode(float start, float end, int mode);
    void fixCmd();
    void fixAss();

    // Dubbing: the "Dub" button's sheet, and the sound re-join routines.
    void ondub();
    std::shared_ptr<media::Asset> theAssV() const;
    std::shared_ptr<media::Asset> theAssA() const;
    std::shared_ptr<media::Asset> theAssOrgA() const;
    std::shared_ptr<media::Asset> theAss() const;
    void export_(const QString &path);
    void onDemux();
    void loadAndApply_ef(const QString &path, const QString &name);
    void loadAndApply2_audio_ef(const QString &path, const QString &audio, const QString &name);
    void waitPlay();
    void testEffect(const QString &name);
    void exportAssAndEffects(const QString &name);

    // Side screens.
    void settings();
    void SettingDone();
    void ongift();

    // Export and share. An export's completion gets 0 and the exporter's error; it runs only
    // after a complete export. An album completion gets the saved video's URL and 0.
    using ExportCompletion = std::function<void(int, const QString &error)>;
    using AlbumCompletion = std::function<void(const QUrl &assetURL, int)>;
    void share();
    void saveVideoAs2_length_quality_complete(
        core::Size size, float length, int quality, ExportCompletion completion);
    void saveVideoAs_item_s2_length_quality_complete(const QString &path,
        const std::shared_ptr<VideoItem> &item, core::Size size, float length, int quality,
        ExportCompletion completion);
    void removeOutFile();
    void updateProgress();
    void saveAlbum3_quality(AlbumCompletion completion, int quality);
    void save_complete(const QString &path, AlbumCompletion completion);
    QImage getVideoImage(const QString &path);
    void loadCameraRollAssetToInstagram_andMessage(const QUrl &assetURL, const QString &caption);
    void mailComposeController_didFinishWithResult_error(ui::MailComposeViewController *controller,
        ui::MailComposeViewController::Result result, const QString &error);
    void saveAlbum();
    static QString freeDiskSpace();
    static QString totalDiskSpace();
    static QString memoryFormatter(int64_t bytes);
    QString outmp4() const;
    int tempshare() const { return m_tempshare; }
    // The running export, or the last one.
    std::shared_ptr<media::ExportSession> exportSession() const;
    // Where saved videos go; the user's album unless replaced.
    void setAlbumWriter(std::shared_ptr<ui::AlbumWriter> writer);

    std::shared_ptr<media::Asset> asset() const;
    QKTabBar *tabbar() const { return m_tabbar; }
    SLVideoView *vview() const override { return m_vview; }
    ORVGLView *glView() const override { return m_glView; }
    VScrubber *sc() const override { return m_sc; }
    ui::Button *undobtn() const override { return m_undobtn; }
    ui::Button *redobtn() const override { return m_redobtn; }
    ui::Button *btn1() const { return m_btn1; } // "Trim"
    ui::Button *btn2() const { return m_btn2; } // "Dub"
    ui::Button *btn3() const { return m_btn3; } // "Tools"
    QWidget *sliderStrip() const { return m_banner; }
    QLabel *sliderLabel() const override { return m_label; }
    ui::ValueTrackingSlider *slider() const override { return m_slider; }
    // The filters every played and exported frame goes through now.
    std::size_t frameFilterCount() const;

    // The screen as its flows see it.
    void pausePlayer() override;
    void showSheet(ui::ActionSheet *sheet) override;
    QDProtocol *cameraDelegate() override { return this; }
    SubEventDelegate *subEventDelegate() override { return this; }
    RWCropViewControllerDelegate *cropDelegate() override { return this; }
    AdsProto *adsDelegate() override { return this; }

protected:
    void viewDidLoad() override;

private:
    void createNav();
    void createItemBar(core::Size screen);
    void createSliderStrip(core::Size screen);
    // The "Trim" and "Dub" buttons in the first two spare places; reads lays them out.
    void createTrimButton();
    // The "Dub" button in the second spare place.
    void createDubButton();
    // The "Tools" button in the third spare place.
    void createToolsButton();
    // A spare place's button: its icon above its title.
    ui::Button *makeSpareButton(const char *image, const QString &title);
    static constexpr int kSpareTitlePixels = 9;
    static constexpr double kSpareCornerRadius = 8;
    // Shows the spare buttons or the slider strip, as hideBan last chose, while no tool is
    // open, and neither while one is.
    void showSpareControls();
    // The item bar's frame for the banner state and the drop while a tool is open.
    QRect tabbarFrame() const;

    // The flows, one job each.
    MainScreenFlows m_flows;

    // The history every flow edits, replays or exports.
    std::unique_ptr<EditCmdHistory> m_cmd;

    // The views the screen builds and lays out.
    QPointer<ui::ImageView> m_previewImg;
    QPointer<gpu::ImageView> m_previewGPU;
    QPointer<ui::NavigationBar> m_bar;
    QPointer<QWidget> m_adsView; // the banner view the ad component made
    int m_showads = 0;
    QPointer<QKTabBar> m_tabbar;
    QPointer<SLVideoView> m_vview;
    QPointer<VScrubber> m_sc;
    QPointer<ORVGLView> m_glView;
    double m_tabbarDrop = 0; // how far the item bar is moved down while a tool is open
    QPointer<QWidget> m_banner; // the spare slider strip
    QPointer<ui::ValueTrackingSlider> m_slider;
    QPointer<QLabel> m_label;
    QPointer<ui::Button> m_btn1, m_btn2, m_btn3;
    bool m_spareButtonsShown = true; // hideBan's choice
    bool m_editing = false; // a tool is open
    QPointer<ui::Button> m_undobtn, m_redobtn;
    // Which sheet is up: 0 the import sheet, 1 the share sheet.
    int m_tempshare = 0;
};
