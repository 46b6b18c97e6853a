/*
 * Draws the settings screen's pictures: three row icons (a white glyph on a coloured tile) and a
 * done check mark, each saved at normal and double scale through savePictureAndDouble, plus a 1024
 * x 500 cover saved once as JPEG. Glyphs are drawn on a 100 x 100 grid, and renderTileIcon and
 * renderOnGrid receive the point size and scale to draw them at. writeSettingsPictures stops at
 * the first save that fails.
 */
#include "resources/generator/Generators.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

// The settings rows' icons: a white glyph on a rounded tile, drawn on a 100 x 100 grid.
constexpr int kRowIconPoints = 29;

// name is the output file name, tile the tile colour, and glyph the drawing on the 100-unit grid.
struct RowIcon {
    const char *name;
    QColor tile;
    std::function<void(QPainter &)> glyph;
};

// Four curves that mirror each other about x = 50 meet at the point (50, 80).
void drawHeart(QPainter &p)
{
    QPainterPath heart;
    heart.moveTo(50, 80);
    heart.cubicTo(18, 58, 16, 38, 24, 30);
    heart.cubicTo(33, 20, 46, 24, 50, 36);
    heart.cubicTo(54, 24, 67, 20, 76, 30);
    heart.cubicTo(84, 38, 82, 58, 50, 80);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(heart);
}

// Three linked nodes: passing something on to others.
void drawShareNodes(QPainter &p)
{
    const QPointF from(32, 50);
    const QPointF up(68, 28);
    const QPointF down(68, 72);
    p.setPen(QPen(Qt::white, 6));
    p.drawLine(from, up);
    p.drawLine(from, down);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (const QPointF &node : {from, up, down})
        p.drawEllipse(node, 11, 11);
}

void drawLetter(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(18, 28, 64, 44), 6, 6);
    // The fold is stroked in the same blue as the email tile in kRowIcons, so it reads as a line
    // cut into the white envelope; change both together.
    p.setPen(QPen(QColor(52, 120, 246), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath fold;
    fold.moveTo(22, 33);
    fold.lineTo(50, 54);
    fold.lineTo(78, 33);
    p.drawPath(fold);
}

const RowIcon kRowIcons[] = {
    {"like2.png", QColor(255, 59, 48), drawHeart},
    {"share2.png", QColor(52, 199, 89), drawShareNodes},
    {"email2.png", QColor(52, 120, 246), drawLetter},
};

// The picture shared with the app's store address: the app's colour wheel beside a filmstrip
// whose frames run from grey to full colour, on a dark ground.
QImage renderCover()
{
    QImage image(1024, 500, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 1024, 500);
    ground.setColorAt(0, QColor(28, 30, 44));
    ground.setColorAt(1, QColor(58, 26, 70));
    p.fillRect(image.rect(), ground);

    const QRectF wheel(90, 110, 280, 280);
    // The gradient starts at 90 degrees. Stops at i/6 carry hues 0 to 300, and stop 1 gets (6 *
    // 60) % 360 = 0, so the ring closes red to red with no seam.
    QConicalGradient hues(wheel.center(), 90);
    for (int i = 0; i <= 6; ++i)
        hues.setColorAt(i / 6.0, QColor::fromHsv((i * 60) % 360, 220, 250));
    p.setPen(Qt::NoPen);
    p.setBrush(hues);
    p.drawEllipse(wheel);
    p.setBrush(QColor(28, 30, 44));
    // Inset 80 on a 280 disc leaves a 120-wide hole in the ground's starting colour, turning the
    // wheel into a ring.
    p.drawEllipse(wheel.adjusted(80, 80, -80, -80));

    const QRectF strip(450, 170, 500, 160);
    p.setBrush(QColor(16, 16, 20));
    p.drawRoundedRect(strip, 10, 10);
    p.setBrush(QColor(70, 70, 78));
    // Twelve holes at a 40 pitch start at 464 and the last ends at 922, inside the strip's right
    // edge at 950.
    for (int hole = 0; hole < 12; ++hole) {
        p.drawRoundedRect(QRectF(strip.left() + 14 + hole * 40, strip.top() + 10, 18, 12), 3, 3);
        p.drawRoundedRect(QRectF(strip.left() + 14 + hole * 40, strip.bottom() - 22, 18, 12), 3, 3);
    }
    for (int frame = 0; frame < 4; ++frame) {
        // Saturation rises 40, 110, 180, 250 across the four frames. The frames sit 120 apart, and
        // the last ends 16 before the strip's right edge.
        const int saturation = 40 + frame * 70;
        QLinearGradient scene(0, strip.top() + 34, 0, strip.bottom() - 34);
        scene.setColorAt(0, QColor::fromHsv(200, saturation, 240));
        scene.setColorAt(1, QColor::fromHsv(30, saturation, 220));
        p.setBrush(scene);
        p.drawRect(QRectF(strip.left() + 16 + frame * 120, strip.top() + 34, 108, 92));
    }
    return image;
}

// The settings screen's done button: a white check mark on transparent, 28 points, drawn in
// the bar's tint through its alpha.
void drawDone(QPainter &p)
{
    p.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(16, 52);
    tick.lineTo(40, 76);
    tick.lineTo(86, 26);
    p.drawPath(tick);
}

} // namespace

bool writeSettingsPictures(const QString &folder)
{
    for (const RowIcon &icon : kRowIcons) {
        if (!savePictureAndDouble(folder, QString::fromLatin1(icon.name), [&icon](int scale) {
                return renderTileIcon(kRowIconPoints, scale, icon.tile, icon.glyph);
            }))
            return false;
    }
    // The cover path is built by appending "/cover.jpg" to folder.
    return savePictureAndDouble(folder, QStringLiteral("done.png"), [](int scale) {
        return renderOnGrid(28, scale, drawDone);
    }) && savePicture(renderCover(), folder + QStringLiteral("/cover.jpg"));
}
