/*
 * Paints the picture frames: opaque borders around a see-through window where the video shows
 * through. Each row of the kFrames table gives a size, a pattern, a window shape and two colours.
 * drawFrame fills the ground colour, lays the accent pattern over the whole picture, strokes a
 * dark rim along the window and then clears the window. A Grain seeded from the frame's index
 * supplies the jitter for the wood, stars and hearts patterns, so every run draws identical
 * pictures. writeFramePictures hands drawFrame to writeWindowPictures one index at a time.
 */
#include "resources/generator/Generators.h"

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
    // Opaque colours, written 0xRRGGBB in the table.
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
    {kSquare, Pattern::Plain, Window::Rect, 0xfafaf6, 0xd2d2c8, 0.08, 0.18},
    {kWide, Pattern::Wood, Window::Rect, 0x784a26, 0x563218, 0.09, 0},
    {kTall, Pattern::Dots, Window::Rounded, 0xec5c80, 0xffe2ec, 0.1, 0},
    {kLandscape, Pattern::Stripes, Window::Rect, 0x286ebe, 0xfafafa, 0.08, 0},
    {kPortrait, Pattern::Gilded, Window::Oval, 0xa88030, 0xf6d678, 0.1, 0},
    {kWide, Pattern::Film, Window::Rect, 0x161616, 0xecece4, 0.12, 0},
    {kSquare, Pattern::Checker, Window::Rounded, 0x1e1e1e, 0xececec, 0.08, 0},
    {kTall, Pattern::Stars, Window::Arch, 0x142054, 0xffdc5a, 0.1, 0},
    {kLandscape, Pattern::Hearts, Window::Oval, 0xffc8d6, 0xdc2850, 0.1, 0},
    {kPortrait, Pattern::Plain, Window::Rounded, 0x46a078, 0xc8f0dc, 0.07, 0},
    {kWide, Pattern::Gilded, Window::Rect, 0x3c2418, 0xe2b85c, 0.1, 0},
    {kSquare, Pattern::Dots, Window::Oval, 0xffc428, 0xffffff, 0.1, 0},
    {kTall, Pattern::Wood, Window::Arch, 0x96643c, 0x6e4624, 0.09, 0},
    {kLandscape, Pattern::Film, Window::Rounded, 0x241c18, 0xdec8a0, 0.12, 0},
    {kPortrait, Pattern::Stripes, Window::Rect, 0xc82828, 0xfaf0e6, 0.08, 0},
    {kWide, Pattern::Stars, Window::Oval, 0x3c145a, 0xfafaff, 0.1, 0},
    {kSquare, Pattern::Hearts, Window::Rounded, 0xfaf0f4, 0xf05a78, 0.1, 0},
    {kTall, Pattern::Checker, Window::Rect, 0x007882, 0x78dcd2, 0.07, 0},
    {kLandscape, Pattern::Plain, Window::Arch, 0xe6dcc8, 0xaa9678, 0.09, 0},
    {kPortrait, Pattern::Plain, Window::Rect, 0xfcfcfc, 0xc8c8c8, 0.07, 0.16},
    {kWide, Pattern::Dots, Window::Rounded, 0x1ea0c8, 0xc8f5ff, 0.08, 0},
    {kSquare, Pattern::Gilded, Window::Arch, 0x282830, 0xc8c8d6, 0.1, 0},
    {kTall, Pattern::Stripes, Window::Oval, 0x5aaa3c, 0xf0fadc, 0.1, 0},
}};

// A small deterministic generator, so every run draws the same grain.
struct Grain {
    std::uint32_t seed;
    double next()
    {
        // A linear congruential step whose wrap at 2^32 comes from unsigned overflow.
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^24 give a value in [0, 1). The largest seed gives (2^24 −
        // 1) / 2^24, just under 1.
        return (seed >> 8) / double(1 << 24);
    }
    // A point in a w x h picture; x is drawn first, so every run gives the same points.
    QPointF pointIn(double w, double h)
    {
        // x gets its own statement because C++ leaves the evaluation order of constructor
        // arguments unspecified; two next() calls in one argument list could swap between
        // compilers.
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
    // An inner radius of 0.45 times the outer one gives the five points.
    return starPolygon(centre, 5, radius, radius * 0.45);
}

// The patterns that scatter one small shape over the frame: how many, the shape, and its size
// as a share of the border's width, from `size` up to `size + spread`.
struct Scatter {
    Pattern pattern;
    int count;
    QPainterPath (*shape)(QPointF centre, double size);
    double size;
    double spread;
};

// Only these two patterns scatter shapes; scatterShapes draws nothing for any other pattern.
const std::array<Scatter, 2> kScatters = {{
    {Pattern::Stars, 90, starPath, 0.08, 0.12},
    {Pattern::Hearts, 70, heartPath, 0.2, 0.2},
}};

// Each shape at a point of the grain, then its size from the grain.
void scatterShapes(QPainter &p, Pattern pattern, Grain &grain, QSize size, double unit)
{
    for (const Scatter &scatter : kScatters) {
        if (scatter.pattern != pattern)
            continue;
        for (int i = 0; i < scatter.count; ++i) {
            const QPointF at = grain.pointIn(size.width(), size.height());
            // For the stars frame (720 x 1280, border 0.1), unit is 72, so each star's size ranges
            // from 72 × 0.08 = 5.76 up to 72 × 0.2 = 14.4.
            p.drawPath(scatter.shape(at, unit * (scatter.size + scatter.spread * grain.next())));
        }
    }
}

void drawPattern(QPainter &p, const FrameSpec &spec, int index)
{
    const int w = spec.size.width();
    const int h = spec.size.height();
    // unit is the border's width in pixels. For frame 1 it is 720 × 0.08 = 57.6.
    const double unit = std::min(w, h) * spec.border;
    // The seed is drawn from the index, so each frame has its own grain that repeats from run to
    // run; the +1 keeps the first frame off a zero seed.
    Grain grain{std::uint32_t(7919 * (index + 1))};
    // Filled shapes in the accent colour are the default; the patterns that stroke lines set their
    // own pens.
    p.setPen(Qt::NoPen);
    p.setBrush(spec.accent);
    switch (spec.pattern) {
    case Pattern::Plain:
        break;
    case Pattern::Wood:
        // One line every 6 pixels. Each end drifts down by up to 3 pixels and the width varies
        // from 1.5 to 3.5, so the lines tilt a little, like grain.
        for (int y = 0; y < h; y += 6) {
            p.setPen(QPen(spec.accent, 1.5 + 2 * grain.next()));
            const double left = y + 3 * grain.next();
            const double right = y + 3 * grain.next();
            p.drawLine(QPointF(0, left), QPointF(w, right));
        }
        break;
    case Pattern::Dots:
        // Dots cover the whole picture, windowed area included; clearWindow removes the part
        // inside later.
        for (double y = unit / 4; y < h; y += unit / 2)
            for (double x = unit / 4; x < w; x += unit / 2)
                p.drawEllipse(QPointF(x, y), unit / 9, unit / 9);
        break;
    case Pattern::Stripes:
        p.setPen(QPen(spec.accent, unit / 5));
        // Each diagonal rises from (d, h) to (d + h, 0). Starting d at −h lets lines that begin
        // left of the picture still cross its left part.
        for (double d = -h; d < w; d += unit / 2)
            p.drawLine(QPointF(d, h), QPointF(d + h, 0));
        break;
    case Pattern::Film: {
        // Sprocket holes are drawn in the light colour, never cut: only the inside is clear.
        const double hole = unit / 3;
        // Holes are one hole's width apart, and the test stops before a hole would run past the
        // right edge.
        for (double x = hole / 2; x + hole < w; x += hole * 2) {
            p.drawRoundedRect(QRectF(x, unit / 3, hole, hole), hole / 5, hole / 5);
            p.drawRoundedRect(QRectF(x, h - unit / 3 - hole, hole, hole), hole / 5, hole / 5);
        }
        break;
    }
    case Pattern::Checker: {
        const double cell = unit / 3;
        // Cells along the right and bottom edges may pass the picture's edge; the painter clips
        // them.
        for (int row = 0; row * cell < h; ++row)
            for (int col = 0; col * cell < w; ++col)
                if ((row + col) % 2 == 0)
                    p.drawRect(QRectF(col * cell, row * cell, cell, cell));
        break;
    }
    case Pattern::Stars:
    case Pattern::Hearts:
        scatterShapes(p, spec.pattern, grain, spec.size, unit);
        break;
    case Pattern::Gilded:
        p.setBrush(Qt::NoBrush);
        // Three lines inset from the outside, the last at 0.85 unit, just short of the window's
        // edge at one unit.
        for (double inset : {unit * 0.15, unit * 0.3, unit * 0.85}) {
            p.setPen(QPen(spec.accent, unit * 0.06));
            p.drawRect(QRectF(inset, inset, w - 2 * inset, h - 2 * inset));
        }
        // The fill state that Gilded switched off is restored for the corner discs.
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
    // The window is inset by one border width on three sides, and by that width plus the extra
    // strip at the bottom. For frame 1, 720 − 2 × 57.6 = 604.8 wide and 604.8 − 129.6 = 475.2
    // high.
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
        // A sweep from 180° by −180° runs from the left point over the top to the right point,
        // giving a semicircle of half the window's width.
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
    // A premultiplied format with alpha lets clearWindow leave the window truly transparent.
    QImage frame(spec.size, QImage::Format_ARGB32_Premultiplied);
    frame.fill(spec.ground);
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    drawPattern(p, spec, index);
    const QPainterPath window = windowPath(spec);
    // A thin dark rim inside the border gives the frame depth.
    p.setBrush(Qt::NoBrush);
    // The pen is centred on the window's outline, so the half of the rim that falls inside the
    // window is cleared next and only the outer half remains.
    p.setPen(QPen(QColor(0, 0, 0, 90), std::min(spec.size.width(), spec.size.height()) * 0.012));
    p.drawPath(window);
    clearWindow(p, window);
    return frame;
}

} // namespace

bool writeFramePictures(const QString &folder)
{
    // The zero-based index goes to drawFrame both as the table row and as the grain seed.
    return writeWindowPictures(folder, QStringLiteral("frame"), int(kFrames.size()),
        [](int i) { return drawFrame(kFrames[std::size_t(i)], i); });
}
