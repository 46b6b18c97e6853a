/*
 * Draws the nineteen scene pictures, each an opaque setting with a see-through window where the
 * video shows. Each scene function paints its surroundings for a given size and tone and returns
 * the window's outline. drawScene makes a premultiplied ARGB image of the spec's size, fills it
 * opaque black, paints the scene with antialiasing and no pen, and hands the outline to
 * clearWindow. writeScenePictures passes the scene count and an index-to-picture lambda to
 * writeWindowPictures with the prefix "vip". Proportions follow the size, but insets, radii and
 * some positions are fixed pixels.
 */
#include "resources/generator/Generators.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>

namespace {

// Each scene draws its opaque surroundings and answers the outline of the see-through area
// where the video goes, which the writer then clears.
using DrawScene = QPainterPath (*)(QPainter &p, QSizeF size, const QColor &tone);

// The wall covers the top 78% and the floor the rest. The stand sits at 74–86% of the height, just
// below the set body, which ends at 72%. The screen is inset a fixed 22 pixels, so at 1280 x 720
// the 819.2 x 446.4 body gives a 775.2 x 402.4 window.
QPainterPath television(QPainter &p, QSizeF s, const QColor &tone)
{
    p.fillRect(QRectF(0, 0, s.width(), s.height() * 0.78), tone);
    p.fillRect(QRectF(0, s.height() * 0.78, s.width(), s.height() * 0.22), tone.darker(220));
    p.setBrush(QColor(90, 60, 40));
    p.drawRect(QRectF(s.width() * 0.2, s.height() * 0.74, s.width() * 0.6, s.height() * 0.12));
    p.setBrush(QColor(24, 24, 28));
    const QRectF body(s.width() * 0.18, s.height() * 0.1, s.width() * 0.64, s.height() * 0.62);
    p.drawRoundedRect(body, 18, 18);
    QPainterPath screen;
    screen.addRoundedRect(body.adjusted(22, 22, -22, -22), 8, 8);
    return screen;
}

// The lid's base is a trapezoid that widens 40 pixels to each side over 60 pixels below the lid.
// The screen is inset 20 pixels, or 24 at the bottom, leaving a thicker lower bezel.
QPainterPath laptop(QPainter &p, QSizeF s, const QColor &tone)
{
    QLinearGradient desk(0, 0, 0, s.height());
    desk.setColorAt(0, tone.lighter(130));
    desk.setColorAt(1, tone.darker(150));
    p.fillRect(QRectF(QPointF(0, 0), s), desk);
    p.setBrush(QColor(70, 72, 78));
    const QRectF lid(s.width() * 0.25, s.height() * 0.12, s.width() * 0.5, s.height() * 0.6);
    p.drawRoundedRect(lid, 14, 14);
    p.setBrush(QColor(150, 152, 160));
    p.drawPolygon(
        QPolygonF({QPointF(lid.left() - 40, lid.bottom() + 60), QPointF(lid.left(), lid.bottom()),
            QPointF(lid.right(), lid.bottom()), QPointF(lid.right() + 40, lid.bottom() + 60)}));
    QPainterPath screen;
    screen.addRect(lid.adjusted(20, 20, -20, -24));
    return screen;
}

// Darker 16-pixel stripes repeat every 48 pixels. A translucent copy of the frame offset by (10,
// 12) is drawn first as its shadow. The mat is inset 26 pixels and the window 56, so 30 pixels of
// mat stay visible. At 960 x 720 the 576 x 504 frame leaves a 464 x 392 window.
QPainterPath pictureOnWall(QPainter &p, QSizeF s, const QColor &tone)
{
    p.fillRect(QRectF(QPointF(0, 0), s), tone);
    p.setBrush(tone.darker(112));
    for (double x = 0; x < s.width(); x += 48)
        p.drawRect(QRectF(x, 0, 16, s.height()));
    p.setBrush(QColor(0, 0, 0, 70));
    const QRectF frame(s.width() * 0.2, s.height() * 0.12, s.width() * 0.6, s.height() * 0.7);
    p.drawRect(frame.translated(10, 12));
    p.setBrush(QColor(176, 130, 60));
    p.drawRect(frame);
    p.setBrush(QColor(240, 236, 226));
    p.drawRect(frame.adjusted(26, 26, -26, -26));
    QPainterPath picture;
    picture.addRect(frame.adjusted(56, 56, -56, -56));
    return picture;
}

// Curtain strips fill only the outer 12% on each side. The three rows of seat ellipses shift 20
// pixels per row and run past the bottom edge. The screen area gets only the dark fill before it
// is cleared.
QPainterPath cinema(QPainter &p, QSizeF s, const QColor &tone)
{
    p.fillRect(QRectF(QPointF(0, 0), s), QColor(16, 12, 14));
    p.setBrush(tone);
    for (double x = 0; x < s.width() * 0.12; x += 24)
        p.drawRect(QRectF(x, 0, 18, s.height()));
    for (double x = s.width() * 0.88; x < s.width(); x += 24)
        p.drawRect(QRectF(x, 0, 18, s.height()));
    p.setBrush(QColor(40, 30, 34));
    for (int row = 0; row < 3; ++row)
        for (double x = 10 + row * 20; x < s.width(); x += 64)
            p.drawEllipse(QPointF(x, s.height() * 0.84 + row * 40), 26, 34);
    QPainterPath screen;
    screen.addRect(QRectF(s.width() * 0.16, s.height() * 0.08, s.width() * 0.68, s.height() * 0.6));
    return screen;
}

// The clouds use fixed pixel positions from x = 120 to 1160, which suit the 1280-wide billboards.
// The two posts are drawn before the board, so the board covers their tops.
QPainterPath billboard(QPainter &p, QSizeF s, const QColor &tone)
{
    QLinearGradient sky(0, 0, 0, s.height());
    sky.setColorAt(0, tone);
    sky.setColorAt(1, tone.lighter(160));
    p.fillRect(QRectF(QPointF(0, 0), s), sky);
    p.setBrush(QColor(255, 255, 255, 200));
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(120 + i * 260, 80 + (i % 2) * 40), 90, 30);
    p.fillRect(QRectF(0, s.height() * 0.85, s.width(), s.height() * 0.15), QColor(70, 120, 50));
    p.setBrush(QColor(60, 60, 66));
    p.drawRect(QRectF(s.width() * 0.3, s.height() * 0.6, 24, s.height() * 0.3));
    p.drawRect(QRectF(s.width() * 0.7 - 24, s.height() * 0.6, 24, s.height() * 0.3));
    const QRectF board(s.width() * 0.15, s.height() * 0.14, s.width() * 0.7, s.height() * 0.5);
    p.setBrush(QColor(230, 230, 230));
    p.drawRect(board);
    QPainterPath face;
    face.addRect(board.adjusted(16, 16, -16, -16));
    return face;
}

// The shadow is the body offset by (12, 16) at low alpha. The screen is inset 18 pixels at the
// sides and 60 at the top and bottom, leaving phone-like bezels.
QPainterPath phone(QPainter &p, QSizeF s, const QColor &tone)
{
    p.fillRect(QRectF(QPointF(0, 0), s), tone);
    p.setBrush(tone.darker(115));
    for (double y = 0; y < s.height(); y += 90)
        p.drawRect(QRectF(0, y, s.width(), 6));
    const QRectF body(s.width() * 0.2, s.height() * 0.14, s.width() * 0.6, s.height() * 0.72);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawRoundedRect(body.translated(12, 16), 50, 50);
    p.setBrush(QColor(28, 28, 32));
    p.drawRoundedRect(body, 50, 50);
    QPainterPath screen;
    screen.addRoundedRect(body.adjusted(18, 60, -18, -60), 12, 12);
    return screen;
}

QPainterPath porthole(QPainter &p, QSizeF s, const QColor &tone)
{
    p.fillRect(QRectF(QPointF(0, 0), s), tone);
    p.setBrush(tone.darker(130));
    for (double y = 0; y < s.height(); y += 120)
        for (double x = 0; x < s.width(); x += 120)
            p.drawEllipse(QPointF(x + 10, y + 10), 5, 5);
    const QPointF centre(s.width() / 2, s.height() / 2);
    const double r = std::min(s.width(), s.height()) * 0.34;
    QRadialGradient brass(centre, r * 1.3);
    brass.setColorAt(0.7, QColor(214, 170, 80));
    brass.setColorAt(1, QColor(120, 86, 30));
    p.setBrush(brass);
    p.drawEllipse(centre, r * 1.3, r * 1.3);
    QPainterPath glass;
    glass.addEllipse(centre, r, r);
    return glass;
}

// A 3-pixel pen draws an 80-pixel grid. The pen is reset to NoPen before the oval so the mirror
// frame has no outline.
QPainterPath mirror(QPainter &p, QSizeF s, const QColor &tone)
{
    p.fillRect(QRectF(QPointF(0, 0), s), tone);
    p.setPen(QPen(tone.darker(125), 3));
    for (double y = 0; y < s.height(); y += 80)
        p.drawLine(QPointF(0, y), QPointF(s.width(), y));
    for (double x = 0; x < s.width(); x += 80)
        p.drawLine(QPointF(x, 0), QPointF(x, s.height()));
    p.setPen(Qt::NoPen);
    const QRectF oval(s.width() * 0.16, s.height() * 0.1, s.width() * 0.68, s.height() * 0.7);
    p.setBrush(QColor(220, 220, 226));
    p.drawEllipse(oval);
    QPainterPath glass;
    glass.addEllipse(oval.adjusted(20, 20, -20, -20));
    return glass;
}

struct SceneSpec {
    DrawScene draw;
    QSize size;
    QColor tone;
};

// Nineteen scenes, numbered from 1 in this order.
const std::array<SceneSpec, 19> kScenes = {{
    {television, {1280, 720}, QColor(214, 200, 176)},
    {laptop, {1280, 720}, QColor(150, 110, 70)},
    {pictureOnWall, {960, 720}, QColor(196, 216, 204)},
    {cinema, {1280, 720}, QColor(150, 20, 30)},
    {billboard, {1280, 720}, QColor(70, 140, 220)},
    {phone, {720, 1280}, QColor(236, 226, 210)},
    {porthole, {720, 720}, QColor(40, 80, 110)},
    {mirror, {720, 960}, QColor(200, 226, 236)},
    {television, {1280, 720}, QColor(90, 110, 140)},
    {laptop, {1280, 720}, QColor(200, 200, 196)},
    {pictureOnWall, {960, 720}, QColor(236, 210, 200)},
    {cinema, {1280, 720}, QColor(30, 60, 140)},
    {billboard, {1280, 720}, QColor(230, 130, 70)},
    {phone, {720, 1280}, QColor(120, 150, 120)},
    {porthole, {720, 720}, QColor(150, 40, 36)},
    {mirror, {720, 960}, QColor(240, 220, 230)},
    {television, {1280, 720}, QColor(170, 190, 150)},
    {pictureOnWall, {960, 720}, QColor(60, 64, 80)},
    {billboard, {1280, 720}, QColor(40, 50, 100)},
}};

// The black fill makes any spot a scene leaves unpainted stay opaque, so only the returned outline
// becomes see-through.
QImage drawScene(const SceneSpec &spec)
{
    QImage scene(spec.size, QImage::Format_ARGB32_Premultiplied);
    scene.fill(Qt::black);
    QPainter p(&scene);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    clearWindow(p, spec.draw(p, QSizeF(spec.size), spec.tone));
    return scene;
}

} // namespace

// The lambda indexes kScenes without a check, so i must be 0-based and below kScenes.size().
bool writeScenePictures(const QString &folder)
{
    return writeWindowPictures(folder, QStringLiteral("vip"), int(kScenes.size()),
        [](int i) { return drawScene(kScenes[std::size_t(i)]); });
}
