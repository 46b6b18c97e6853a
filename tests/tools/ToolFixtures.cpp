/*
 * Builds test pictures, maps picture pixels to touches on the editor's aspect-fitted GPU preview,
 * and finds the colour picker a tool presents.
 */
#include "tests/tools/ToolFixtures.h"

#include "editor/ToolEditor.h"
#include "platform/gpu/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "tests/TestSupport.h"
#include "tools/JWColorPickerViewController2.h"

#include <QPainter>
#include <algorithm>

QImage halfRedHalfBlue(QSize size)
{
    QImage picture(size, QImage::Format_RGBA8888);
    QPainter painter(&picture);
    painter.fillRect(0, 0, size.width() / 2, size.height(), QColor(255, 0, 0));
    // The right half takes w - w/2 columns, so an odd width leaves no gap.
    painter.fillRect(
        size.width() / 2, 0, size.width() - size.width() / 2, size.height(), QColor(0, 0, 255));
    return picture;
}

QImage greyRamp(QSize size)
{
    QImage picture(size, QImage::Format_RGBA8888);
    for (int x = 0; x < size.width(); ++x) {
        // Spreads 0 to 255 over the columns, so at width 256 the level equals x; a single column
        // stays black instead of dividing by zero.
        const int level = size.width() > 1 ? x * 255 / (size.width() - 1) : 0;
        for (int y = 0; y < size.height(); ++y)
            picture.setPixelColor(x, y, QColor(level, level, level));
    }
    return picture;
}

QPointF touchForPixel(const ToolEditor &editor, QPointF pixel)
{
    const QSizeF picture = editor.preview().size();
    const QSizeF view = editor.previewGPU()->size();
    // This inverts the aspect fit. For 1280 x 720 in 320 x 320, k = 4, ox = 0 and oy = 280, so
    // pixel (640, 360) maps to touch (160, 160).
    const double k = std::max(picture.width() / view.width(), picture.height() / view.height());
    const double ox = (view.width() * k - picture.width()) / 2;
    const double oy = (view.height() * k - picture.height()) / 2;
    return {(pixel.x() + ox) / k, (pixel.y() + oy) / k};
}

QColor colourAt(const QImage &picture, double fx, double fy)
{
    // Clamping keeps fx = 1 on the last column.
    const int x = std::clamp(int(fx * picture.width()), 0, picture.width() - 1);
    const int y = std::clamp(int(fy * picture.height()), 0, picture.height() - 1);
    return picture.pixelColor(x, y);
}

JWColorPickerViewController2 *presentedPicker(ui::ViewController *presenter)
{
    testsupport::runEventsUntil(
        [presenter] { return presenter->presentedViewController() != nullptr; });
    // Returns null when the presented controller is not a navigation controller or its top is not
    // the picker.
    auto *navigation
        = qobject_cast<ui::NavigationController *>(presenter->presentedViewController());
    return navigation
        ? qobject_cast<JWColorPickerViewController2 *>(navigation->topViewController())
        : nullptr;
}
