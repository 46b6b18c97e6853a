/*
 * Runs the photo import from picker to movie. The photo picker is presented over the main screen,
 * and the first chosen file is decoded on a worker under a HUD. The decoded photo is checked, and
 * then the crop screen is pushed onto the picker's own stack. The crop result is made upright and
 * limited to kDubbedPhotoSide, then handed to the dubbing screen, whose finished movie URL is
 * loaded into the source flow. QPointer guards on the main screen and the picker turn callbacks
 * that arrive after either is gone into no-ops.
 */
#include "editor/PhotoFlow.h"

#include "editor/EditorLog.h"
#include "editor/LibraryPicker.h"
#include "editor/MainScreen.h"
#include "editor/MainScreenFlows.h"
#include "editor/PhotoFile.h"
#include "editor/SourceFlow.h"
#include "editor/UIImage.h"
#include "editor/WorkUnderHUD.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhotoPickerController.h"

#include <QPointer>
#include <memory>
#include <utility>

namespace {

// What the worker's read of a photo gives the main thread.
struct ReadPhoto {
    // Null when the read failed; `error` then says why.
    QImage picture;
    QString error;
};

} // namespace

PhotoFlow::PhotoFlow(MainScreen &screen, MainScreenFlows &flows,
    MainScreenFactories::PhotoCropScreen cropScreen, MainScreenFactories::PhotoDubScreen dubScreen)
    : m_screen(screen)
    , m_flows(flows)
    , m_cropScreen(std::move(cropScreen))
    , m_dubScreen(std::move(dubScreen))
{
}

void PhotoFlow::onPhoto()
{
    m_screen.pausePlayer();
    ui::PhotoPickerController *picker = makeLibraryPicker(QUrl(), ui::LibraryMediaType::Photos);
    // Both guards are checked inside the handler, so a selection that arrives after the screen or
    // picker is deleted does nothing.
    QPointer<MainScreen> self(&m_screen);
    QPointer<ui::PhotoPickerController> weakPicker(picker);
    picker->setSelectionHandler(
        [this, self, weakPicker](const QList<QUrl> &urls, const QList<ui::LibraryAsset> &) {
            // Only the first URL is used; an empty selection is ignored.
            if (self && weakPicker && !urls.isEmpty())
                cropPhoto(urls.first(), weakPicker);
        });
    // Cancelling or finishing in the picker dismisses it from the main screen.
    picker->setFinishHandler([self] {
        if (self)
            self->dismissViewController(true);
    });
    m_screen.presentViewController(picker, true);
}

void PhotoFlow::cropPhoto(const QUrl &photo, ui::NavigationController *picker)
{
    // A large photo takes seconds to decode: the picker shows that it is busy meanwhile, and
    // the HUD over it takes a second tap on "Upload".
    auto read = std::make_shared<ReadPhoto>();
    const QString path = photo.toLocalFile();
    QPointer<MainScreen> self(&m_screen);
    QPointer<ui::NavigationController> weakPicker(picker);
    // The shared_ptr is held by both lambdas, so the ReadPhoto outlives the worker and is still
    // there when the second lambda reads it.
    runWorkUnderHUD(
        picker->view(), [read, path] { read->picture = readPhoto(path, &read->error); },
        [this, self, read, path, weakPicker] {
            if (self && weakPicker)
                showCropScreen(read->picture, read->error, path, weakPicker);
        });
}

void PhotoFlow::showCropScreen(const QImage &picture, const QString &error, const QString &path,
    ui::NavigationController *picker)
{
    // The picker is not dismissed on failure, so the user stays on its list and can pick another
    // photo.
    if (picture.isNull()) {
        qCWarning(lcEditor).noquote() << error;
        ui::AlertView::showMessage(QStringLiteral("Photo"),
            QStringLiteral("This photo cannot be opened."), QStringLiteral("OK"));
        return;
    }
    // A photo a pixel or so thin would give a blank crop screen and then no movie.
    if (!givesAMoviePicture(picture.size())) {
        qCWarning(lcEditor).noquote() << QStringLiteral("%1 is too thin for a movie: %2 x %3")
                                             .arg(path)
                                             .arg(picture.width())
                                             .arg(picture.height());
        ui::AlertView::showMessage(QStringLiteral("Photo"),
            QStringLiteral("This photo is too narrow to make a movie of."), QStringLiteral("OK"));
        return;
    }
    // With no crop factory, or when the factory returns null, nothing is pushed and no alert is
    // shown.
    if (!m_cropScreen)
        return;
    if (ui::ViewController *crop = m_cropScreen(picture, m_screen.cropDelegate()))
        picker->pushViewController(crop, true);
}

void PhotoFlow::cropViewController_didFinishCroppingImage(
    ui::ViewController *controller, const QImage &image)
{
    ui::NavigationController *navigation
        = controller ? controller->navigationController() : nullptr;
    // The crop screen sits on the picker's stack, so its navigation controller is where the
    // dubbing screen goes.
    if (!navigation || !m_dubScreen)
        return;
    // For example, a 4000 x 3000 crop reaches the dubbing screen at no more than 1024 on its long
    // side.
    const QImage photo = UIImage(image).fixOrientation().limitSize(kDubbedPhotoSide).bitmap();
    QPointer<MainScreen> self(&m_screen);
    SourceFlow *source = &m_flows.sourceFlow();
    // The movie is loaded only while the main screen still exists; `source` is captured as a raw
    // pointer into the flows.
    ui::ViewController *dub = m_dubScreen(photo, [self, source](const QUrl &movie) {
        if (!self)
            return;
        source->setUrl(movie);
        source->loadURL();
    });
    if (dub)
        navigation->pushViewController(dub, true);
}

// Pops the crop screen, leaving the picker's list on top.
void PhotoFlow::cropViewControllerDidCancel(ui::ViewController *controller)
{
    if (ui::NavigationController *navigation
        = controller ? controller->navigationController() : nullptr)
        navigation->popViewController(true);
}
