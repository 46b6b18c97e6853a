/*
 * Helpers that drive the canvas tools and the export through the running app as a user would. Each
 * one gives false, null or an empty string as soon as a step fails. openTool, tapSegment and
 * tapEntry pick a tool, a segment and an entry on that segment's bar. shownPhotoPicker and
 * tapPhotoRow work the photo picker, and pickPhoto chains these until the photo is saved and the
 * screen is clear. exportThroughPhotos saves the video through the share sheet and waits for the
 * export to end, while videoSize, meanColour, windowPart and closeColours measure the results.
 */
#include "tests/canvas/CanvasScreenUser.h"

#include "app/AppFactories.h"
#include "platform/core/QtGeometry.h"
#include "platform/media/ExportSession.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhotoPickerCell.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/PhotoPickerListController.h"
#include "platform/ui/StatusHud.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenInput.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QJsonArray>

namespace canvasuser {

namespace {

// The share sheet's "Photos" entry.
constexpr int kPhotos = 4;

} // namespace

// Gives the index of the first sheet tool whose title matches exactly, or -1 when none does.
int sheetEntry(const char *title)
{
    const std::vector<SheetTool> tools = appFactories().sheetTools;
    for (size_t i = 0; i < tools.size(); ++i) {
        if (tools[i].title == QLatin1String(title))
            return int(i);
    }
    return -1;
}

CanvasToolFrame *openTool(MainScreenUser &user, int index)
{
    // Gives null when the tool cannot be chosen or its segmented control never becomes reachable.
    // A current tool that is not a CanvasToolFrame also gives null.
    if (!user.chooseTool(index))
        return nullptr;
    auto *tool = qobject_cast<CanvasToolFrame *>(user.screen->currentTool());
    if (tool && !testsupport::runEventsUntil([tool] { return userinput::reachable(tool->seg); }))
        return nullptr;
    return tool;
}

bool tapSegment(CanvasToolFrame *tool, int segment)
{
    if (!tool || !tool->seg)
        return false;
    // Taps the centre of the segment's rectangle, in the control's own coordinates.
    return userinput::tap(tool->seg, tool->seg->segmentRect(segment).center().toPoint());
}

bool tapEntry(CanvasToolFrame *tool, long long tag)
{
    // Each segment has its own bar, chosen by segind. An index out of range fails instead of
    // reading past the list.
    const int shown = tool->segind;
    if (shown < 0 || shown >= int(tool->bars().size()))
        return false;
    return tapItemBar(tool->bars()[size_t(shown)], tag);
}

ui::PhotoPickerController *shownPhotoPicker(MainScreenUser &user)
{
    // The wait's result is not used. If nothing is presented, or something other than a photo
    // picker is, the cast gives null.
    testsupport::runEventsUntil([&user] { return user.screen->presentedViewController(); });
    return qobject_cast<ui::PhotoPickerController *>(user.screen->presentedViewController());
}

bool tapPhotoRow(ui::PhotoPickerController *picker, const QString &fileName)
{
    ui::PhotoPickerListController *list = picker->rootList();
    int row = -1;
    // All entries are scanned, so when file names repeat the last match is tapped.
    for (int i = 0; i < list->entries().size(); ++i) {
        if (QFileInfo(list->entries()[i].path).fileName() == fileName)
            row = i;
    }
    // Waits for the row's cell to exist before tapping it.
    return row >= 0 && testsupport::runEventsUntil([&] { return list->cellForRow(row); })
        && userinput::tap(list->cellForRow(row));
}

bool pickPhoto(MainScreenUser &user, CanvasToolFrame *tool, int segment, long long photoEntry,
    const QString &fileName)
{
    if (!tapSegment(tool, segment) || !tapEntry(tool, photoEntry))
        return false;
    ui::PhotoPickerController *picker = shownPhotoPicker(user);
    // After confirming, waits up to 60000 ms for the tool to record the saved photo's path. It
    // then waits until the picker and the status message are both gone.
    return picker && tapPhotoRow(picker, fileName)
        && tapBarItem(picker->navigationBar(), picker->rootList()->actionItem())
        && testsupport::runEventsUntil([tool] { return !tool->tmpimg.isEmpty(); }, 60000)
        && testsupport::runEventsUntil(
            [&user] { return !user.screen->presentedViewController() && !shownHUD(user.window); });
}

QString exportVideo(MainScreenUser &user)
{
    return exportThroughPhotos(user.screen);
}

QString exportThroughPhotos(CaptureViewController *screen, int timeoutMs)
{
    // The top item's right bar button opens the share sheet.
    if (!tapBarItem(screen->bar(), screen->bar()->topItem()->rightBarButtonItem()))
        return {};
    ui::ActionSheet *sheet = shownSheet(screen->view()->window());
    if (!sheet || !userinput::tap(sheet->itemButton(kPhotos)))
        return {};
    const bool ended = testsupport::runEventsUntil(
        [screen] {
            const auto session = screen->exportSession();
            // Any status from Completed onwards ends the wait, so failures stop it too. Only
            // Completed gives back a file.
            return session && session->status() >= media::ExportSession::Status::Completed;
        },
        timeoutMs);
    if (!ended || screen->exportSession()->status() != media::ExportSession::Status::Completed)
        return {};
    // The album's message covers the screen for a moment once the video is saved.
    testsupport::runEventsUntil([] { return ui::StatusHud::isVisible(); }, 20000);
    testsupport::runEventsUntil([] { return !ui::StatusHud::isVisible(); }, 20000);
    return screen->exportSession()->outputURL();
}

QSize videoSize(const QString &path)
{
    // Reads width and height from the first stream of the probe's output.
    const QJsonObject stream = testsupport::probe(path)["streams"].toArray().at(0).toObject();
    return QSize(stream["width"].toInt(), stream["height"].toInt());
}

QColor meanColour(const QImage &picture, QPoint centre, int side)
{
    double r = 0, g = 0, b = 0;
    int n = 0;
    // Averages a square of side/2 pixels on each side of the centre, alpha ignored. For example,
    // side 4 at (40, 40) covers x and y from 38 to 41.
    for (int y = centre.y() - side / 2; y < centre.y() + side / 2; ++y) {
        for (int x = centre.x() - side / 2; x < centre.x() + side / 2; ++x) {
            const QColor c = QColor::fromRgba(picture.pixel(x, y));
            r += c.red();
            g += c.green();
            b += c.blue();
            ++n;
        }
    }
    return QColor(int(r / n), int(g / n), int(b / n));
}

QImage windowPart(const QImage &picture, const EditCmd &canvas)
{
    const QRectF window = core::toQRectF(canvas.waterrect);
    // The window is given in overlay pixels. Scaling by the ratio of picture size to overlay size
    // maps it onto a picture of any size, so a 640x360 frame of a 1280x720 overlay halves every
    // coordinate.
    const double sx = picture.width() / double(canvas.watermark.width());
    const double sy = picture.height() / double(canvas.watermark.height());
    return picture.copy(
        QRectF(window.x() * sx, window.y() * sy, window.width() * sx, window.height() * sy)
            .toRect());
}

bool closeColours(const QColor &a, const QColor &b, int tolerance)
{
    // Compares red, green and blue only, so alpha never affects the result.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace canvasuser
