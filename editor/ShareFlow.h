#pragma once

#include "editor/MainScreenFactories.h"
#include "platform/ui/MailComposeViewController.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>

class MainScreen;
class MainScreenFlows;

namespace ui {
class AlbumWriter;
class DocumentInteractionController;
} // namespace ui

// Hands the edited video to a share target: the share sheet with the free space, the export
// each target asks for, and the targets themselves (Vine's poster and post form, Instagram,
// the album with its messages, mail and the open-in menu). The post form comes from the
// screen's factories. Main thread only.
class ShareFlow {
public:
    // Gets the saved video's URL and 0; runs only after the album took the video.
    using AlbumCompletion = std::function<void(const QUrl &assetURL, int)>;

    ShareFlow(
        MainScreen &screen, MainScreenFlows &flows, MainScreenFactories::VinePostForm vinePostForm);
    ~ShareFlow();

    // The share sheet; its report comes back through didClickOnImageIndex.
    void share();
    // The tapped target: 0 Vine (WeChat in Simplified Chinese), 1 Instagram, 2 Facebook,
    // 3 mail, 4 the album, 5 more.
    void didClickOnImageIndex(int index);
    void saveAlbum3_quality(AlbumCompletion completion, int quality);
    void save_complete(const QString &path, AlbumCompletion completion);
    // A poster of the video at `path`: at 1 s, at most 480 x 480.
    QImage getVideoImage(const QString &path);
    void loadCameraRollAssetToInstagram_andMessage(const QUrl &assetURL, const QString &caption);
    // The mail screen's report: whatever its result, the mail screen is dismissed.
    void mailComposeController_didFinishWithResult_error(ui::MailComposeViewController *controller,
        ui::MailComposeViewController::Result result, const QString &error);
    void setAlbumWriter(std::shared_ptr<ui::AlbumWriter> writer);

    // The free space offered for saving (the space beyond 200 MiB), the total space, and the
    // byte count as the sheet shows it.
    static QString freeDiskSpace();
    static QString totalDiskSpace();
    static QString memoryFormatter(int64_t bytes);

private:
    void shareToVine();
    void showOpenInMenu();
    void composeMail();
    void savedToAlbum(const QUrl &assetURL);

    MainScreen &m_screen;
    MainScreenFlows &m_flows;
    MainScreenFactories::VinePostForm m_vinePostForm;
    QPointer<ui::DocumentInteractionController> m_dict;
    std::shared_ptr<ui::AlbumWriter> m_albumWriter;
};
