#include "resources/generator/Generators.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using Drawing = std::function<void(QPainter &)>;

// The bundle the bars read their style icons from, as "<name>.bundle".
const char kStyleBundle[] = "hhg.bundle";

QPen outline(double width = 1.6)
{
    return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The canvas all style icons show: a square outline of 25 points.
void drawCanvas(QPainter &p)
{
    p.setPen(outline());
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2.5, 2.5, 20, 20));
}

// A filled video picture at `r` inside the canvas, clipped to it.
void drawVideo(QPainter &p, const QRectF &r)
{
    p.save();
    p.setClipRect(QRectF(2.5, 2.5, 20, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRect(r);
    p.restore();
}

// A ratio as a white frame of that shape.
Drawing ratioIcon(double w, double h)
{
    return [w, h](QPainter &p) {
        const double scale = 20 / std::max(w, h);
        const QRectF frame(12.5 - w * scale / 2, 12.5 - h * scale / 2, w * scale, h * scale);
        p.setPen(outline());
        p.setBrush(Qt::NoBrush);
        p.drawRect(frame);
    };
}

// The square canvas's placements: none, fit at four sizes, and fills.
Drawing squareStyle(int style)
{
    return [style](QPainter &p) {
        if (style == 0) {
            drawVideo(p, QRectF(2.5, 7, 20, 11));
            return;
        }
        drawCanvas(p);
        const double k[] = {0, 1, 0.9, 0.8, 0.6};
        if (style <= 4) {
            const double w = 20 * k[style];
            drawVideo(p, QRectF(12.5 - w / 2, 12.5 - w * 0.28, w, w * 0.56));
        } else {
            // 5: aligned left, 6: aligned right, 7: centred.
            const double x = style == 5 ? 2.5 : (style == 6 ? -12.5 : -5);
            drawVideo(p, QRectF(x, 2.5, 35, 20));
        }
    };
}

// The shape canvas's sizes: a circle window at a falling scale.
Drawing shapeStyle(int style)
{
    return [style](QPainter &p) {
        drawCanvas(p);
        if (style == 0)
            return;
        const double r = 10 * (1.1 - style * 0.1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(QPointF(12.5, 12.5), r, r);
    };
}

// A logo's place, in the order of the logo tool's positions: top right, bottom right, top
// left, bottom left, centre.
Drawing logoCorner(int corner)
{
    return [corner](QPainter &p) {
        drawCanvas(p);
        const QPointF at[] = {{18, 7}, {18, 18}, {7, 7}, {7, 18}, {12.5, 12.5}};
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(at[corner].x() - 3, at[corner].y() - 3, 6, 6));
    };
}

// A logo's size step: a growing square.
Drawing logoSize(int step)
{
    return [step](QPainter &p) {
        drawCanvas(p);
        const double side = 3 + step * 2;
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(12.5 - side / 2, 12.5 - side / 2, side, side));
    };
}

// A logo's margin step: the gap between a corner logo and the edges grows.
Drawing logoMargin(int step)
{
    return [step](QPainter &p) {
        drawCanvas(p);
        const double gap = 1 + step * 1.2;
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5 + gap, 2.5 + gap, 5, 5));
    };
}

// The background bar's first two entries: the picture frosted, and a photo from the library.
void drawBlurEntry(QPainter &p)
{
    QRadialGradient haze(QPointF(15, 15), 15);
    haze.setColorAt(0, QColor(255, 255, 255, 230));
    haze.setColorAt(1, QColor(90, 140, 200, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(haze);
    p.drawRoundedRect(QRectF(0, 0, 30, 30), 4, 4);
    p.setBrush(QColor(255, 255, 255, 120));
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(9 + i * 6, 15), 4, 4);
}

void drawPhotoEntry(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(52, 152, 219));
    p.drawRoundedRect(QRectF(0, 0, 30, 30), 4, 4);
    QPainterPath hills;
    hills.moveTo(4, 24);
    hills.lineTo(12, 14);
    hills.lineTo(17, 20);
    hills.lineTo(20, 17);
    hills.lineTo(26, 24);
    hills.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(hills);
    p.drawEllipse(QPointF(21, 9), 3, 3);
}

struct Named {
    QString name;
    Drawing draw;
};

} // namespace

bool writeCanvasIcons(const QString &folder)
{
    const QDir dir(folder);
    const struct {
        const char *name;
        double w, h;
    } ratios[] = {{"1_1", 1, 1}, {"4_3", 4, 3}, {"3_4", 3, 4}, {"16_9", 16, 9}, {"9_16", 9, 16},
        {"3_2", 3, 2}, {"2_3", 2, 3}, {"5_4", 5, 4}, {"4_5", 4, 5},
        // The photo crop screen's ratio bar.
        {"N1_1", 1, 1}, {"N3_2", 3, 2}, {"N2_3", 2, 3}, {"N4_3", 4, 3}, {"N3_4", 3, 4},
        {"N16_9", 16, 9}, {"N9_16", 9, 16}, {"N2_1", 2, 1}, {"N1_2", 1, 2}};
    for (const auto &ratio : ratios) {
        const Drawing draw = ratioIcon(ratio.w, ratio.h);
        if (!savePictureAndDouble(folder, QString::fromLatin1(ratio.name) + ".png",
                [&draw](int scale) { return drawInPoints(25, 25, scale, draw); }))
            return false;
    }
    for (const Named &entry :
        {Named{"blurgo.png", drawBlurEntry}, Named{"photogo.png", drawPhotoEntry}}) {
        if (!savePictureAndDouble(folder, entry.name,
                [&entry](int scale) { return drawInPoints(30, 30, scale, entry.draw); }))
            return false;
    }
    // The frame, scene and sticker bars read their photo entry from their own bundles.
    for (const char *bundle : {"frame.bundle", "sticker.bundle"}) {
        if (!dir.mkpath(QString::fromLatin1(bundle))
            || !savePictureAndDouble(dir.filePath(QString::fromLatin1(bundle)),
                QStringLiteral("photogo.png"),
                [](int scale) { return drawInPoints(30, 30, scale, drawPhotoEntry); }))
            return false;
    }

    // The bundle's icons are read as files at twice their 25 points.
    if (!dir.mkpath(QString::fromLatin1(kStyleBundle)))
        return false;
    std::vector<Named> styles;
    for (int i = 0; i < 8; ++i) {
        styles.push_back({QString::asprintf("hhq%d.png", i), squareStyle(i)});
        styles.push_back({QString::asprintf("hhp%d.png", i), shapeStyle(i)});
        styles.push_back({QString::asprintf("hht%d.png", i), logoSize(i)});
        styles.push_back({QString::asprintf("hho%d.png", i + 1), logoMargin(i + 1)});
    }
    for (int i = 0; i < 5; ++i)
        styles.push_back({QString::asprintf("hhs%d.png", i), logoCorner(i)});
    const QDir bundle(dir.filePath(QString::fromLatin1(kStyleBundle)));
    for (const Named &style : styles) {
        if (!savePicture(drawInPoints(25, 25, 2, style.draw), bundle.filePath(style.name)))
            return false;
    }
    return true;
}
