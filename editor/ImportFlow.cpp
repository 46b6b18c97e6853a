/*
 * Starts every import path: the sheet, the camera, and the library picker with its preview screen.
 * It also takes the camera's and the system picker's answers. Each path that yields a file hands
 * it to SourceFlow through setUrl and then loadURL. Answers that arrive later go through guarded
 * pointers and the main queue, so a screen that is gone is never touched.
 */
#include "editor/ImportFlow.h"

#include "editor/LibraryPicker.h"
#include "editor/MainScreen.h"
#include "editor/MainScreenFlows.h"
#include "editor/PhotoFlow.h"
#include "editor/PlayVideoViewController.h"
#include "editor/SourceFlow.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/StringTable.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ImageNamed.h"
#include "platform/ui/PhotoLibrary.h"
#include "platform/ui/PhotoPickerController.h"

#include <QStringList>
#include <utility>

namespace {

// Prints every URL as text inside one pair of parentheses, separated by commas, for the console
// log; an empty list gives "()".
QString describeUrls(const QList<QUrl> &urls)
{
    QStringList names;
    for (const QUrl &url : urls)
        names << url.toString();
    return QStringLiteral("(%1)").arg(names.join(QStringLiteral(", ")));
}

} // namespace

ImportFlow::ImportFlow(MainScreen &screen, MainScreenFlows &flows, MainScreenFactories factories)
    : m_screen(screen)
    , m_flows(flows)
    , m_factories(std::move(factories))
{
}

void ImportFlow::open()
{
    // The sheet reports items by the index they were added in, and didClickOnImageIndex switches
    // on that same order, so adding or reordering an item means changing both.
    auto *sheet = new ui::ActionSheet(QString(), core::localizedString(QStringLiteral("Cancel")));
    sheet->addItem(core::localizedString(QStringLiteral("Camera")),
        ui::imageNamed(QStringLiteral("record2.png")));
    sheet->addItem(
        core::localizedString(QStringLiteral("Video")), ui::imageNamed(QStringLiteral("film.png")));
    sheet->addItem(core::localizedString(QStringLiteral("Photo")),
        ui::imageNamed(QStringLiteral("photo.png")));
    m_screen.showSheet(sheet);
}

void ImportFlow::didClickOnImageIndex(int index)
{
    switch (index) {
    case 0:
        onCamera();
        break;
    case 1:
        onLibrary();
        break;
    case 2:
        m_flows.photoFlow().onPhoto();
        break;
    default:
        break;
    }
}

void ImportFlow::onCamera()
{
    // The player is paused before the factory check, so with no camera factory the control only
    // pauses the player.
    m_screen.pausePlayer();
    if (!m_factories.cameraScreen)
        return;
    // The screen is the camera's delegate: its onqddone and onqdcancel come back here.
    if (ui::ViewController *camera = m_factories.cameraScreen(m_screen.cameraDelegate()))
        m_screen.presentViewController(camera, true);
}

void ImportFlow::onqddone(const QUrl &url)
{
    // A camera that reports no file leaves the source as it is.
    if (!url.isEmpty()) {
        m_flows.sourceFlow().setUrl(url);
        m_flows.sourceFlow().loadURL();
    }
    // The camera is dismissed whether or not it reported a file.
    m_screen.dismissViewController(true);
}

void ImportFlow::onqdcancel()
{
    m_screen.dismissViewController(true);
}

void ImportFlow::onLibrary()
{
    m_screen.pausePlayer();
    browseEntireLibrary();
}

void ImportFlow::browseEntireLibrary()
{
    presentPhotoPickerForGroupWithURL(QUrl());
}

void ImportFlow::browseCameraRoll()
{
    // The enumeration answers later, so the main-queue hop checks that the screen still exists
    // before it presents anything.
    QPointer<MainScreen> self(&m_screen);
    ui::PhotoLibrary::enumerateSavedPhotosGroup(
        [self, this](const QUrl &group) {
            // Both callbacks hop onto the main queue, because the flows and the picker are
            // main-thread only.
            core::mainQueue().async([self, this, group] {
                if (self)
                    presentPhotoPickerForGroupWithURL(group);
            });
        },
        [](const QString &error) {
            core::mainQueue().async([error] { ui::PhotoPickerController::reportFailure(error); });
        });
}

void ImportFlow::presentPhotoPickerForGroupWithURL(const QUrl &group)
{
    // Shows videos only; the empty URL from browseEntireLibrary shows the whole library rather
    // than one group.
    ui::PhotoPickerController *picker = makeLibraryPicker(group, ui::LibraryMediaType::Videos);
    QPointer<MainScreen> self(&m_screen);
    QPointer<ui::PhotoPickerController> weakPicker(picker);
    // The handler keeps this SourceFlow pointer and uses it only after checking that the screen is
    // still alive.
    SourceFlow *source = &m_flows.sourceFlow();
    picker->setSelectionHandler(
        [self, source, weakPicker](const QList<QUrl> &urls, const QList<ui::LibraryAsset> &) {
            // Nothing picked, nothing to preview. The source itself changes only on "Choose".
            if (!self || !weakPicker || urls.isEmpty())
                return;
            // The preview is pushed onto the picker's own navigation stack, and it plays the first
            // URL picked.
            auto *preview = new PlayVideoViewController;
            preview->url = urls.first();
            // The URL list is formatted when the pick is made, but it is logged only if the user
            // chooses a video.
            preview->doneBlock = [self, source, listed = describeUrls(urls)](const QUrl &chosen) {
                if (!self)
                    return;
                source->setUrl(chosen);
                core::consoleLog(listed);
                source->loadURL();
            };
            weakPicker->pushViewController(preview, true);
        });
    // Closing the picker dismisses it through the screen, guarded in case the screen is already
    // gone.
    picker->setFinishHandler([self] {
        if (self)
            self->dismissViewController(true);
    });
    m_screen.presentViewController(picker, true);
}

void ImportFlow::imagePickerController_didFinishPickingMediaWithInfo(
    ui::ImagePickerController *picker, const QVariantMap &info)
{
    // A result without a file leaves the source as it is.
    const QUrl media = info.value(ui::ImagePickerController::kMediaURL).toUrl();
    if (!media.isEmpty()) {
        m_flows.sourceFlow().setUrl(media);
        m_flows.sourceFlow().loadURL();
    }
    // The system picker is dismissed whether or not a file came back; a null picker is skipped.
    if (picker)
        picker->dismissViewController(true);
}

void ImportFlow::imagePickerControllerDidCancel(ui::ImagePickerController *picker)
{
    if (picker)
        picker->dismissViewController(true);
}
