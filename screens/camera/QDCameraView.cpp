/*
 * Builds the camera screen and answers as its capture manager's and ratio picker's delegate. The
 * constructor starts the manager and its session, places a square preview, the ratio picker, the
 * record button, a top panel with the time, flash and camera-switch buttons, and the Cancel and
 * Done buttons. An opening HUD covers the preview until the devices have answered. Orientation
 * changes turn and move the top panel and refit the preview, except while recording; a picker
 * choice sets the ratio mode and refits the preview.
 */
#include "screens/camera/QDCameraView.h"

#include "platform/capture/VideoPreviewLayer.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/StringTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceOrientation.h"
#include "platform/ui/HudView.h"
#include "platform/ui/ImageNamed.h"
#include "platform/ui/ImageView.h"
#include "screens/camera/CameraImages.h"
#include "screens/camera/KSHCaptureButton.h"
#include "screens/camera/TurnedLabel.h"

#include <QEvent>
#include <QTransform>

namespace {

QRect toQRect(const core::Rect &r)
{
    // toRect rounds each value to the nearest integer.
    return QRectF(r.x(), r.y(), r.width(), r.height()).toRect();
}

QImage turned(const QImage &image, int quarterTurns)
{
    if (quarterTurns == 0 || image.isNull())
        return image;
    // Each quarter turn is 90 degrees; zero turns or a null image come back unchanged.
    return image.transformed(QTransform().rotate(90.0 * quarterTurns));
}

ui::Button *textButton(const QString &title, QWidget *parent)
{
    auto *button = new ui::Button(parent);
    button->setTitle(core::localizedString(title));
    button->setTitleColor(Qt::white);
    QFont font(QStringLiteral("HelveticaNeue"));
    font.setPixelSize(18);
    button->setTitleFont(font);
    return button;
}

} // namespace

QDCameraView::QDCameraView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
    , m_lightImage(cameraimages::flashOff)
{
    setGeometry(frame);
    m_screen = {double(frame.width()), double(frame.height())};

    auto &sensor = ui::OrientationSensor::shared();
    // Begun here and ended in the destructor, so each view's requests to the shared sensor are
    // paired.
    sensor.beginGeneratingDeviceOrientationNotifications();
    connect(
        &sensor, &ui::OrientationSensor::orientationDidChange, this, &QDCameraView::changeFrames);

    m_captureManager = new CaptureManager(this);
    m_captureManager->setDelegate(this);
    if (!m_captureManager->setupSession())
        return;

    m_rows = cameraRows(m_screen);
    m_istall = m_rows.istall;
    const double W = m_screen.width;
    m_videoPreviewView = new QWidget(this);
    // The preview starts as a W by W square at height P, below the top rows.
    m_videoPreviewView->setGeometry(toQRect({0, m_rows.P, W, W}));
    m_captureVideoPreviewLayer
        = new capture::VideoPreviewLayer(m_captureManager->session(), m_videoPreviewView);
    m_captureVideoPreviewLayer->setGeometry(m_videoPreviewView->rect());
    if (m_captureVideoPreviewLayer->isOrientationSupported())
        m_captureVideoPreviewLayer->setOrientation(1);
    m_captureVideoPreviewLayer->setVideoGravity(
        capture::VideoPreviewLayer::Gravity::ResizeAspectFill);
    m_captureVideoPreviewLayer->lower();

    // The session starts off the main thread; through the weak pointer, a session destroyed
    // meanwhile is never started.
    std::weak_ptr<capture::CaptureSession> session = m_captureManager->session();
    core::globalQueue().async([session] {
        if (auto running = session.lock())
            running->startRunning();
    });

    // Ratio mode 0, square, matches picker item 1, which buildControls selects.
    m_is169 = 0;
    buildControls();
    showOpening();
}

QDCameraView::~QDCameraView()
{
    ui::OrientationSensor::shared().endGeneratingDeviceOrientationNotifications();
}

// Needs m_rows and m_videoPreviewView from the constructor; the focus filter goes on the preview.
void QDCameraView::buildControls()
{
    const double W = m_screen.width;
    const double Y = m_rows.Y;

    auto *marker = new ui::ImageView(this);
    // A 6 by 6 yellow dot, round through its radius of 3, above the middle of the picker.
    marker->setGeometry(toQRect({(W - 5) / 2, Y - 40, 6, 6}));
    marker->setBackgroundColor(Qt::yellow);
    marker->setCornerRadius(3);
    marker->setClipsToBounds(true);

    m_pickerView = new ui::HorizontalPicker(this);
    m_pickerView->setGeometry(toQRect({0, Y - 30, W, 30}));
    m_pickerView->setTextColor(Qt::white);
    m_pickerView->setHighlightedTextColor(Qt::red);
    m_pickerView->setDelegate(this);
    m_pickerView->reloadData();
    m_pickerView->selectItem(1, false);

    // 68 by 68, centred across the screen on row Y.
    m_recordBtn = new KSHCaptureButton(toQRect({W / 2 - 34, Y, 68, 68}), this);
    connect(m_recordBtn, &ui::Button::clicked, this, &QDCameraView::btnPress);

    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    m_upPanel = new QWidget(this);
    m_upPanel->setGeometry(toQRect({0, 0, W, 50}));
    m_upPanelTime = new TurnedLabel(QStringLiteral("00:00.0"), m_upPanel);
    m_upPanelTime->setAlignment(Qt::AlignCenter);
    QPalette white = m_upPanelTime->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    m_upPanelTime->setPalette(white);
    m_upPanelLight = new ui::Button(m_upPanel);
    connect(m_upPanelLight, &ui::Button::clicked, this, &QDCameraView::btnLight);
    m_upPanelBack = new ui::Button(m_upPanel);
    connect(m_upPanelBack, &ui::Button::clicked, this, &QDCameraView::btnBack);
    const TopPanelFrames frames = topPanelFrames(0, m_screen);
    m_upPanelTime->setGeometry(toQRect(frames.time));
    m_upPanelLight->setGeometry(toQRect(frames.light));
    m_upPanelBack->setGeometry(toQRect(frames.back));
    setTopPanelImages();

    m_videoPreviewView->installEventFilter(this);

    m_deleteLastBtn = textButton(QStringLiteral("Cancel"), this);
    m_deleteLastBtn->setGeometry(toQRect({0, Y + 15, 100, 30}));
    connect(m_deleteLastBtn, &ui::Button::clicked, this, &QDCameraView::cancelCapture);
    m_doneBtn = textButton(QStringLiteral("Done"), this);
    m_doneBtn->setGeometry(toQRect({W - 100, Y + 15, 100, 30}));
    m_doneBtn->hide();
    connect(m_doneBtn, &ui::Button::clicked, this, &QDCameraView::doneCapture);
}

void QDCameraView::showOpening()
{
    // Over the preview and the top panel; "Cancel" and the record button's row stay clear.
    m_openingHud = new ui::HudView(this);
    // It ends 40 above row Y, at the top of the yellow dot.
    m_openingHud->setGeometry(toQRect({0, 0, m_screen.width, m_rows.Y - 40}));
    m_openingHud->setMode(ui::HudView::Mode::Indeterminate);
    m_openingHud->setLabelText(core::localizedString(QStringLiteral("Opening the camera...")));
    m_openingHud->show(false);
    // Recording stays off until captureManagerDevicesOpened turns it back on.
    m_recordBtn->setEnabled(false);
}

void QDCameraView::captureManagerDevicesOpened(CaptureManager *)
{
    m_openingHud->hide(true);
    m_recordBtn->setEnabled(true);
}

void QDCameraView::setTopPanelImages()
{
    // The icons turn with the time label, so this must follow any change to its quarter turns.
    const int turns = m_upPanelTime->quarterTurns();
    m_upPanelLight->setImage(turned(ui::imageNamed(m_lightImage), turns));
    m_upPanelBack->setImage(turned(ui::imageNamed(cameraimages::cameraSwitch), turns));
}

// A double tap on the preview asks for focus there; single taps do nothing.
bool QDCameraView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_videoPreviewView && event->type() == QEvent::MouseButtonDblClick) {
        tapToContinouslyAutoFocus();
        // Returning true keeps the double click from going any further.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QDCameraView::rell()
{
    // The frame follows the ratio mode, the island and the screen; the preview layer then fills it
    // from its own origin.
    const QRect frame = toQRect(previewFrame(m_is169, m_island, m_screen, m_rows.P));
    m_videoPreviewView->setGeometry(frame);
    m_captureVideoPreviewLayer->setGeometry(0, 0, frame.width(), frame.height());
}

void QDCameraView::changeFrames()
{
    const ui::DeviceOrientation orientation = ui::OrientationSensor::shared().orientation();
    m_island = islandForOrientation(orientation);
    if (m_island == 0)
        core::consoleLog(QStringLiteral(">>>portrait"));
    else if (m_island == 1)
        core::consoleLog(QStringLiteral(">>>landscape"));
    // While recording the layout stays as it is, though m_island is still updated.
    if (!m_captureManager->recorder()->isRecording())
        reframe();
}

void QDCameraView::reframe()
{
    const TopPanelFrames frames = topPanelFrames(m_island, m_screen);
    m_upPanel->setGeometry(toQRect(frames.panel));
    m_upPanelTime->setGeometry(toQRect(frames.time));
    m_upPanelLight->setGeometry(toQRect(frames.light));
    m_upPanelBack->setGeometry(toQRect(frames.back));
    // The quarter turns are set before the images, which read them.
    m_upPanelTime->setQuarterTurns(frames.quarterTurns);
    setTopPanelImages();
    rell();
}

int QDCameraView::numberOfItemsInPicker(ui::HorizontalPicker *)
{
    return 3;
}

QString QDCameraView::pickerTitleForItem(ui::HorizontalPicker *, int item)
{
    static const char *const titles[] = {"WIDE SCREEN", "SQUARE", "NORMAL"};
    // An item outside 0..2 gets an empty title.
    return item >= 0 && item < 3 ? core::localizedString(QString::fromLatin1(titles[item]))
                                 : QString();
}

QSizeF QDCameraView::pickerMarginForItem(ui::HorizontalPicker *, int)
{
    return {30, 5};
}

void QDCameraView::pickerDidSelectItem(ui::HorizontalPicker *, int item)
{
    // Picker order differs from the ratio modes mergeLayout uses: item 0, WIDE SCREEN, gives 1;
    // item 1, SQUARE, gives 0; item 2, NORMAL, gives 2.
    m_is169 = item == 0 ? 1 : (item == 1 ? 0 : 2);
    rell();
}

#include "moc_QDCameraView.cpp"
