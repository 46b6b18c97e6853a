#include "tests/screens/camera/CameraScreen.h"

#include "platform/capture/VideoPreviewLayer.h"
#include "platform/core/Paths.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceOrientation.h"
#include "platform/ui/HorizontalPicker.h"
#include "screens/camera/KSHCaptureButton.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

namespace testsupport {

void CameraPresenter::onqdcancel()
{
    ++cancelled;
    dismissViewController(true);
}

void CameraPresenter::onqddone(const QUrl &url)
{
    done << url;
    dismissViewController(true);
}

QString cameraSpec(int width, int height, const QString &extra)
{
    return QStringLiteral("lavfi:testsrc2=size=%1x%2:rate=30%3").arg(width).arg(height).arg(extra);
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 170 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > 170 && qRed(pixel) < 90 && qGreen(pixel) < 90;
}

CameraScreenTest::CameraScreenTest()
{
    useDevices(cameraSpec(320, 180), tone());
}

CameraScreenTest::~CameraScreenTest()
{
    for (ui::AlertView *alert : openAlerts())
        delete alert;
    delete window;
    runDeferredDeletes();
    ui::OrientationSensor::shared().setOrientation(ui::DeviceOrientation::Portrait);
}

void CameraScreenTest::open(const QString &device)
{
    ASSERT_NO_FATAL_FAILURE(present(device));
    ASSERT_TRUE(runEventsUntil([this] { return view()->recordBtn()->isEnabled(); }, 30000));
}

void CameraScreenTest::present(const QString &device)
{
    ui::Device::setCurrent(*ui::Device::named(device));
    window = new ui::PhoneWindow(ui::Device::current());
    presenter = new CameraPresenter;
    window->setRootViewController(presenter);
    window->makeKeyAndVisible();
    controller = new CameraViewController;
    controller->cameraView()->setDelegate(presenter);
    presenter->presentViewController(controller, true);
    ASSERT_TRUE(runEventsUntil([this] { return controller && controller->isVisible(); }));
}

bool CameraScreenTest::previewShowsPictures()
{
    return runEventsUntil(
        [this] {
            const QImage shown = view()->captureVideoPreviewLayer()->grab().toImage();
            const QRgb middle = shown.pixel(shown.width() / 2, shown.height() / 2);
            return qRed(middle) + qGreen(middle) + qBlue(middle) > 60;
        },
        20000);
}

void CameraScreenTest::record(double seconds)
{
    QElapsedTimer clock;
    // The record button takes taps once the devices have answered.
    ASSERT_TRUE(runEventsUntil([this] { return view()->recordBtn()->isEnabled(); }, 30000));
    // Recording starts as the tap's release lands, and the screen handles what waits after the
    // press first, which a busy machine can take a good part of a second over. So the take
    // lasts at least `seconds`, counted from after the tap, when recording has surely begun,
    // and at most `heldSeconds`, counted from before the press.
    clock.start();
    ASSERT_TRUE(userinput::tap(view()->recordBtn()));
    QElapsedTimer sinceRecording;
    sinceRecording.start();
    ASSERT_TRUE(runEventsUntil([this] { return view()->durationTimer() != nullptr; }, 20000));
    runEventsUntil(
        [&] { return sinceRecording.elapsed() >= seconds * 1000; }, int(seconds * 1000) + 1000);
    heldSeconds = clock.elapsed() / 1000.0;
    ASSERT_TRUE(userinput::tap(view()->recordBtn()));
    ASSERT_TRUE(runEventsUntil([this] { return view()->doneBtn()->isVisible(); }, 30000));
}

void CameraScreenTest::chooseRatio(int item)
{
    // A user taps the item beside the one in the middle, the only ones surely on screen, until
    // the one wanted is in the middle.
    ui::HorizontalPicker *picker = view()->pickerView();
    while (picker->selectedItem() != item) {
        const int next = picker->selectedItem() + (item > picker->selectedItem() ? 1 : -1);
        ASSERT_TRUE(userinput::tap(picker, picker->itemRect(next).center().toPoint()));
        ASSERT_EQ(picker->selectedItem(), next);
    }
}

bool CameraScreenTest::doneAndWait()
{
    if (!userinput::tap(view()->doneBtn()))
        return false;
    return runEventsUntil(
        [this] { return !presenter->done.isEmpty() || !openAlerts().isEmpty(); }, 120000);
}

QList<ui::AlertView *> CameraScreenTest::openAlerts() const
{
    QList<ui::AlertView *> alerts;
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *alert = qobject_cast<ui::AlertView *>(widget); alert && !alert->isClosing())
            alerts << alert;
    return alerts;
}

ui::AlertView *CameraScreenTest::topAlert() const
{
    const auto alerts = openAlerts();
    for (ui::AlertView *alert : alerts)
        if (userinput::reachable(alert->button(0)))
            return alert;
    return alerts.isEmpty() ? nullptr : alerts.first();
}

QString CameraScreenTest::alertText() const
{
    const ui::AlertView *alert = topAlert();
    if (!alert)
        return {};
    return alert->title() + " | " + alert->message() + " | " + alert->button(0)->text();
}

void CameraScreenTest::dismissAlert()
{
    const int before = openAlerts().size();
    ui::AlertView *alert = topAlert();
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(userinput::tap(alert->button(0)));
    ASSERT_TRUE(runEventsUntil([&] { return openAlerts().size() < before; }));
}

void CameraScreenTest::screenshot(const QString &name)
{
    // The build tree's screenshot folder, kept as an artefact; a run without one saves nothing.
    const QString folder = qEnvironmentVariable("REELHUE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(window->grab().save(QDir(folder).filePath(name)));
}

QString CameraScreenTest::temporaryFile(const QString &name) const
{
    return QDir(core::temporaryDirectory()).filePath(name);
}

} // namespace testsupport
