#include "resources/generator/Generators.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cstdint>

namespace {

// The border's pattern, drawn over the frame's ground colour.
enum class Pattern { Plain, Wood, Dots, Stripes, Film, Checker, Stars, Hearts, Gilded };
// The see-through inside where the video goes.
enum class Window { Rect, Rounded, Oval, Arch };

struct FrameSpec {
    QSize size;
    Pattern pattern;
    Window window;
    QColor ground;
    QColor accent;
    double border; // the border's width as a share of the shorter side
    double bottomExtra; // a deeper bottom border (a print's caption strip), as a share
};

const QSize kSquare(720, 720);
const QSize kWide(1280, 720);
const QSize kTall(720, 1280);
const QSize kLandscape(960, 720);
const QSize kPortrait(720, 960);

// Twenty-three frames, numbered from 1 in this order.
const std::array<FrameSpec, 23> kFrames = {{
    {kSquare, Pattern::Plain, Window::Rect, QColor(250, 250, 246), QColor(210, 210, 200), 0.08,
        0.18},
    {kWide, Pattern::Wood, Window::Rect, QColor(120, 74, 38), QColor(86, 50, 24), 0.09, 0},
    {kTall, Pattern::Dots, Window::Rounded, QColor(236, 92, 128), QColor(255, 226, 236), 0.1, 0},
    {kLandscape, Pattern::Stripes, Window::Rect, QColor(40, 110, 190), QColor(250, 250, 250), 0.08,
        0},
    {kPortrait, Pattern::Gilded, Window::Oval, QColor(168, 128, 48), QColor(246, 214, 120), 0.1, 0},
    {kWide, Pattern::Film, Window::Rect, QColor(22, 22, 22), QColor(236, 236, 228), 0.12, 0},
    {kSquare, Pattern::Checker, Window::Rounded, QColor(30, 30, 30), QColor(236, 236, 236), 0.08,
        0},
    {kTall, Pattern::Stars, Window::Arch, QColor(20, 32, 84), QColor(255, 220, 90), 0.1, 0},
    {kLandscape, Pattern::Hearts, Window::Oval, QColor(255, 200, 214), QColor(220, 40, 80), 0.1, 0},
    {kPortrait, Pattern::Plain, Window::Rounded, QColor(70, 160, 120), QColor(200, 240, 220), 0.07,
        0},
    {kWide, Pattern::Gilded, Window::Rect, QColor(60, 36, 24), QColor(226, 184, 92), 0.1, 0},
    {kSquare, Pattern::Dots, Window::Oval, QColor(255, 196, 40), QColor(255, 255, 255), 0.1, 0},
    {kTall, Pattern::Wood, Window::Arch, QColor(150, 100, 60), QColor(110, 70, 36), 0.09, 0},
    {kLandscape, Pattern::Film, Window::Rounded, QColor(36, 28, 24), QColor(222, 200, 160), 0.12,
        0},
    {kPortrait, Pattern::Stripes, Window::Rect, QColor(200, 40, 40), QColor(250, 240, 230), 0.08,
        0},
    {kWide, Pattern::Stars, Window::Oval, QColor(60, 20, 90), QColor(250, 250, 255), 0.1, 0},
    {kSquare, Pattern::Hearts, Window::Rounded, QColor(250, 240, 244), QColor(240, 90, 120), 0.1,
        0},
    {kTall, Pattern::Checker, Window::Rect, QColor(0, 120, 130), QColor(120, 220, 210), 0.07, 0},
    {kLandscape, Pattern::Plain, Window::Arch, QColor(230, 220, 200), QColor(170, 150, 120), 0.09,
        0},
    {kPortrait, Pattern::Plain, Window::Rect, QColor(252, 252, 252), QColor(200, 200, 200), 0.07,
        0.16},
    {kWide, Pattern::Dots, Window::Rounded, QColor(30, 160, 200), QColor(200, 245, 255), 0.08, 0},
    {kSquare, Pattern::Gilded, Window::Arch, QColor(40, 40, 48), QColor(200, 200, 214), 0.1, 0},
    {kTall, Pattern::Stripes, Window::Oval, QColor(90, 170, 60), QColor(240, 250, 220), 0.1, 0},
}};

// A small deterministic generator, so every run draws the same grain.
struct Grain {
    std::uint32_t seed;
    double next()
    {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1 << 24);
    }
    // A point in a w x h picture; x is drawn first, so every run gives the same points.
    QPointF pointIn(double w, double h)
    {
        const double x = next() * w;
        return QPointF(x, next() * h);
    }
};

QPainterPath heartPath(QPointF centre, double size)
{
    QPainterPath path;
    const double s = size / 2;
    path.moveTo(centre.x(), centre.y() + s);
    path.cubicTo(centre.x() - 2 * s, centre.y() - 0.2 * s, centre.x() - 0.8 * s,
        centre.y() - 1.6 * s, centre.x(), centre.y() - 0.6 * s);
    path.cubicTo(centre.x() + 0.8 * s, centre.y() - 1.6 * s, centre.x() + 2 * s,
        centre.y() - 0.2 * s, centre.x(), centre.y() + s);
    return path;
}

QPainterPath starPath(QPointF centre, double radius)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? radius : radius * 0.45;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF p(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

void drawPattern(QPainter &p, const FrameSpec &spec, int index)
{
    const int w = spec.size.width();
    const int h = spec.size.height();
    const double unit = std::min(w, h) * spec.border;
    Grain grain{std::uint32_t(7919 * (index + 1))};
    p.setPen(Qt::NoPen);
    p.setBrush(spec.accent);
    switch (spec.pattern) {
    case Pattern::Plain:
        break;
    case Pattern::Wood:
        for (int y = 0; y < h; y += 6) {
            p.setPen(QPen(spec.accent, 1.5 + 2 * grain.next()));
            const double left = y + 3 * grain.next();
            const double right = y + 3 * grain.next();
            p.drawLine(QPointF(0, left), QPointF(w, right));
        }
        break;
    case Pattern::Dots:
        for (double y = unit / 4; y < h; y += unit / 2)
            for (double x = unit / 4; x < w; x += unit / 2)
                p.drawEllipse(QPointF(x, y), unit / 9, unit / 9);
        break;
    case Pattern::Stripes:
        p.setPen(QPen(spec.accent, unit / 5));
        for (double d = -h; d < w; d += unit / 2)
            p.drawLine(QPointF(d, h), QPointF(d + h, 0));
        break;
    case Pattern::Film: {
        // Sprocket holes are drawn in the light colour, never cut: only the inside is clear.
        const double hole = unit / 3;
        for (double x = hole / 2; x + hole < w; x += hole * 2) {
            p.drawRoundedRect(QRectF(x, unit / 3, hole, hole), hole / 5, hole / 5);
            p.drawRoundedRect(QRectF(x, h - unit / 3 - hole, hole, hole), hole / 5, hole / 5);
        }
        break;
    }
    case Pattern::Checker: {
        const double cell = unit / 3;
        for (int row = 0; row * cell < h; ++row)
            for (int col = 0; col * cell < w; ++col)
                if ((row + col) % 2 == 0)
                    p.drawRect(QRectF(col * cell, row * cell, cell, cell));
        break;
    }
    case Pattern::Stars:
        for (int i = 0; i < 90; ++i) {
            const QPointF at = grain.pointIn(w, h);
            p.drawPath(starPath(at, unit * (0.08 + 0.12 * grain.next())));
        }
        break;
    case Pattern::Hearts:
        for (int i = 0; i < 70; ++i) {
            const QPointF at = grain.pointIn(w, h);
            p.drawPath(heartPath(at, unit * (0.2 + 0.2 * grain.next())));
        }
        break;
    case Pattern::Gilded:
        p.setBrush(Qt::NoBrush);
        for (double inset : {unit * 0.15, unit * 0.3, unit * 0.85}) {
            p.setPen(QPen(spec.accent, unit * 0.06));
            p.drawRect(QRectF(inset, inset, w - 2 * inset, h - 2 * inset));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(spec.accent);
        for (QPointF corner : {QPointF(unit / 2, unit / 2), QPointF(w - unit / 2, unit / 2),
                 QPointF(unit / 2, h - unit / 2), QPointF(w - unit / 2, h - unit / 2)})
            p.drawEllipse(corner, unit * 0.22, unit * 0.22);
        break;
    }
}

QPainterPath windowPath(const FrameSpec &spec)
{
    const int w = spec.size.width();
    const int h = spec.size.height();
    const double unit = std::min(w, h) * spec.border;
    const double extra = std::min(w, h) * spec.bottomExtra;
    const QRectF inside(unit, unit, w - 2 * unit, h - 2 * unit - extra);
    QPainterPath path;
    switch (spec.window) {
    case Window::Rect:
        path.addRect(inside);
        break;
    case Window::Rounded:
        path.addRoundedRect(inside, unit * 0.8, unit * 0.8);
        break;
    case Window::Oval:
        path.addEllipse(inside);
        break;
    case Window::Arch: {
        const double r = inside.width() / 2;
        path.moveTo(inside.left(), inside.bottom());
        path.lineTo(inside.left(), inside.top() + r);
        path.arcTo(QRectF(inside.left(), inside.top(), 2 * r, 2 * r), 180, -180);
        path.lineTo(inside.right(), inside.bottom());
        path.closeSubpath();
        break;
    }
    }
    return path;
}

QImage drawFrame(const FrameSpec &spec, int index)
{
    QImage frame(spec.size, QImage::Format_ARGB32_Premultiplied);
    frame.fill(spec.ground);
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    drawPattern(p, spec, index);
    const QPainterPath window = windowPath(spec);
    // A thin dark rim inside the border gives the frame depth.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 90), std::min(spec.size.width(), spec.size.height()) * 0.012));
    p.drawPath(window);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(window);
    return frame;
}

} // namespace

bool writeFramePictures(const QString &folder)
{
    const QDir bundle(QDir(folder).filePath(QStringLiteral("frame.bundle")));
    if (!QDir().mkpath(bundle.path()))
        return false;
    for (std::size_t i = 0; i < kFrames.size(); ++i) {
        const QImage frame = drawFrame(kFrames[i], int(i));
        const QString name = QStringLiteral("frame%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        if (!savePicture(frame, bundle.filePath(name + QStringLiteral(".png")))
            || !savePicture(
                thumbnailOf(frame), bundle.filePath(name + QStringLiteral("_thumb.png"))))
            return false;
    }
    return true;
}
