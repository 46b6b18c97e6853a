#include "tests/app/SeenPicture.h"

#include "tests/app/NumberedClip.h"
#include "tests/canvas/CanvasScreenUser.h"

#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// How far inside the window and outside covered parts a point must lie to be read, in the
// edited picture's pixels: a block sampled there stays clear of the edges.
constexpr double kMargin = 6;
// How far a raised red lies above the clip's own at least, and an unchanged one from it at
// most.
constexpr int kRaisedRed = 20;
// Green and blue within this of the quarter's own.
constexpr int kQuarterTolerance = 60;

// The colour read where a control covers the picture.
const QColor kCovered(1, 2, 3, 0);

// The mean colour around `at` of the image, over a block as wide as 3 pixels of the edited
// picture, and at least two image pixels.
QColor colourAt(const SeenPicture &seen, QPointF at)
{
    const QPointF centre = seen.fromPicture.map(at);
    const double scale = std::sqrt(std::abs(seen.fromPicture.determinant()));
    const int side = std::max(2, int(3 * scale));
    const QPoint middle = centre.toPoint();
    if (!seen.image.rect().adjusted(side, side, -side, -side).contains(middle))
        return {};
    const QRectF block(centre.x() - side, centre.y() - side, 2 * side, 2 * side);
    for (const QRectF &covered : seen.hidden) {
        if (covered.intersects(block))
            return kCovered;
    }
    return canvasuser::meanColour(seen.image, middle, side);
}

std::string named(const QColor &c)
{
    return c.isValid() ? c.name().toStdString() : std::string("none");
}

} // namespace

SeenPicture seenOnWindow(const QString &view, QWidget *window, QRect area, QSizeF picture)
{
    SeenPicture seen;
    seen.view = view;
    seen.image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double dpr = seen.image.devicePixelRatio();
    const QSizeF fitted = picture.scaled(QSizeF(area.size()), Qt::KeepAspectRatio);
    const QPointF origin(area.x() + (area.width() - fitted.width()) / 2,
        area.y() + (area.height() - fitted.height()) / 2);
    seen.fromPicture = QTransform::fromScale(
        fitted.width() / picture.width() * dpr, fitted.height() / picture.height() * dpr);
    seen.fromPicture *= QTransform::fromTranslate(origin.x() * dpr, origin.y() * dpr);
    return seen;
}

SeenPicture seenWhole(const QString &view, const QImage &frame, QSizeF picture)
{
    SeenPicture seen;
    seen.view = view;
    seen.image = frame.convertToFormat(QImage::Format_RGB32);
    seen.fromPicture
        = QTransform::fromScale(frame.width() / picture.width(), frame.height() / picture.height());
    return seen;
}

Reading readPicture(const SeenPicture &seen, const PictureModel &model)
{
    Reading reading;
    for (const numberedclip::Quarter &quarter : numberedclip::quarters()) {
        const std::optional<QPointF> at = model.shownAt(quarter.centre, kMargin);
        reading.quarters.push_back(at ? colourAt(seen, *at) : QColor());
    }
    int frame = 0;
    for (int bit = 0; bit < numberedclip::kBits; ++bit) {
        // The square's middle, or where something covers the middle, a point nearer one of its
        // corners, or nearer still (3 pixels inside its edges) or nearer one of its sides.
        QColor colour;
        for (const QPointF off : {QPointF(0, 0), QPointF(-6, -6), QPointF(6, -6), QPointF(-6, 6),
                 QPointF(6, 6), QPointF(-9, -9), QPointF(9, -9), QPointF(-9, 9), QPointF(9, 9),
                 QPointF(0, -9), QPointF(0, 9), QPointF(-9, 0), QPointF(9, 0)}) {
            const std::optional<QPointF> at
                = model.shownAt(numberedclip::bitCentre(bit) + off, kMargin);
            colour = at ? colourAt(seen, *at) : QColor();
            if (colour.isValid() && colour != kCovered)
                break;
        }
        if (!colour.isValid() || colour == kCovered)
            return reading;
        // White or black: green and blue are the same for both and left alone by a red edit.
        frame |= (colour.green() + colour.blue() > 255 ? 1 : 0) << bit;
    }
    reading.frame = frame ^ numberedclip::kPattern;
    return reading;
}

QStringList mismatches(const Reading &reading, const PictureModel &model)
{
    QStringList found;
    const auto &quarters = numberedclip::quarters();
    for (size_t i = 0; i < quarters.size(); ++i) {
        const QColor expected = quarters[i].colour;
        const QColor seen = reading.quarters[i];
        if (seen == kCovered)
            continue;
        const QString point = QStringLiteral("the point of %1 shows %2")
                                  .arg(expected.name(), QString::fromStdString(named(seen)));
        if (!seen.isValid()) {
            // Well inside, a point must show.
            if (model.shownAt(quarters[i].centre, 3 * kMargin))
                found << point;
            continue;
        }
        if (std::abs(seen.green() - expected.green()) > kQuarterTolerance
            || std::abs(seen.blue() - expected.blue()) > kQuarterTolerance)
            found << point + ": another quarter";
        else if (model.colourChanged && seen.red() - expected.red() < kRaisedRed)
            found << point + ": red not raised";
        else if (!model.colourChanged && std::abs(seen.red() - expected.red()) >= kRaisedRed)
            found << point + ": red changed";
    }
    return found;
}

void expectPlacedAsModelled(const Reading &reading, const PictureModel &model, const QString &view)
{
    const QStringList found = mismatches(reading, model);
    EXPECT_TRUE(found.isEmpty()) << view.toStdString() << ": "
                                 << found.join(QStringLiteral("; ")).toStdString();
}

void expectSameColours(
    const Reading &seen, const Reading &reference, int levels, const QString &view)
{
    for (size_t i = 0; i < seen.quarters.size() && i < reference.quarters.size(); ++i) {
        const QColor a = seen.quarters[i];
        const QColor b = reference.quarters[i];
        if (!a.isValid() || !b.isValid() || a == kCovered || b == kCovered)
            continue;
        EXPECT_TRUE(canvasuser::closeColours(a, b, levels))
            << view.toStdString() << " shows " << named(a) << " where the export has " << named(b)
            << " (point " << i << ")";
    }
}
