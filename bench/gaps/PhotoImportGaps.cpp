#include "GapScenarios.h"
#include "MainThreadGaps.h"
#include "canvas/RWCropViewController.h"
#include "dubbing/PhotoDubViewController.h"
#include "platform/core/Paths.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/PhotoPickerListController.h"
#include "platform/ui/Toolbar.h"
#include "tests/PictureFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/dubbing/SoundSourceUser.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/tools/MainScreenHost.h"

#include <QAbstractButton>
#include <QDir>

namespace {

constexpr QSize kPhoto(6000, 4500);
constexpr int kPhotoWaitMs = 60000;

// A user taking a large photo through the main screen's "Photo" to the dubbing screen; each
// step's gap is measured from its tap until the next screen shows.
class PhotoImport {
public:
    // The picker of the main screen's "Photo" with the photo chosen; false when a step fails.
    bool choosePhoto()
    {
        const QString path = QDir(core::picturesDirectory()).filePath("large.jpg");
        if (!QDir().mkpath(core::picturesDirectory()) || !testsupport::writeSlowPhoto(path, kPhoto))
            return false;
        CaptureViewController *screen = m_host.screen;
        if (!tapBarItem(screen->bar(), screen->bar()->topItem()->leftBarButtonItem()))
            return false;
        ui::ActionSheet *sheet = shownSheet(window());
        if (!sheet || !userinput::tap(sheet->itemButton(2)))
            return false;
        m_picker = presentedBy<ui::PhotoPickerController>(screen);
        ui::PhotoPickerCell *cell
            = m_picker ? cellTitled(m_picker->rootList(), "large.jpg") : nullptr;
        return cell && userinput::tap(cell);
    }

    // "Upload", until the crop screen shows.
    qint64 upload()
    {
        QAbstractButton *button
            = m_picker->navigationBar()->buttonFor(m_picker->rootList()->actionItem());
        if (!button)
            return -1;
        return longestGapUntil([&] { userinput::tap(button); },
            [&] { return shownOnTop<RWCropViewController>(); }, kPhotoWaitMs);
    }

    // The crop screen's "Choose", until the dubbing screen shows.
    qint64 choose()
    {
        auto *crop = qobject_cast<RWCropViewController *>(m_picker->topViewController());
        QAbstractButton *button = nullptr;
        for (ui::BarButtonItem *item : crop->toolbar()->findChildren<ui::BarButtonItem *>()) {
            if (item->title() == QStringLiteral("Choose"))
                button = crop->toolbar()->buttonFor(item);
        }
        if (!button)
            return -1;
        return longestGapUntil([&] { userinput::tap(button); },
            [&] { return shownOnTop<PhotoDubViewController>(); }, kPhotoWaitMs);
    }

private:
    QWidget *window() { return m_host.screen->view()->window(); }

    // Whether the picker's top screen is a T, shown, with the busy sign gone.
    template <typename T> bool shownOnTop()
    {
        auto *top = dynamic_cast<T *>(m_picker->topViewController());
        return top && top->isVisible() && !shownHUD(window());
    }

    MainScreenHost m_host;
    ui::PhotoPickerController *m_picker = nullptr;
};

} // namespace

qint64 photoReadGap()
{
    PhotoImport user;
    return user.choosePhoto() ? user.upload() : -1;
}

qint64 photoCropGap()
{
    PhotoImport user;
    return user.choosePhoto() && user.upload() >= 0 ? user.choose() : -1;
}
