#include "resources/generator/Generators.h"

#include <QDir>
#include <QPainter>

namespace {

// The logo tool's choice icons, white on clear, 30 points drawn at twice the scale so they
// stay sharp in the bar.
constexpr int kLogoIconPoints = 30;
constexpr int kLogoIconScale = 2;

QImage drawOnGrid(const std::function<void(QPainter &)> &draw)
{
    return renderOnGrid(kLogoIconPoints, kLogoIconScale, [&](QPainter &p) {
        p.setPen(QPen(Qt::white, 5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(10, 10, 80, 80), 8, 8);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        draw(p);
    });
}

} // namespace

bool writeLogoIcons(const QString &folder)
{
    const QDir bundle(QDir(folder).filePath(QStringLiteral("hhg.bundle")));
    if (!QDir().mkpath(bundle.path()))
        return false;
    // Positions: top right, bottom right, top left, bottom left, centre.
    const QPointF corners[] = {{70, 30}, {70, 70}, {30, 30}, {30, 70}, {50, 50}};
    for (int i = 0; i < 5; ++i) {
        const QImage icon = drawOnGrid(
            [&](QPainter &p) { p.drawRect(QRectF(corners[i] - QPointF(11, 11), QSizeF(22, 22))); });
        if (!savePicture(icon, bundle.filePath(QStringLiteral("hhs%1.png").arg(i))))
            return false;
    }
    // Sizes 5 % to 40 %: a square in the middle that grows with the step.
    for (int i = 0; i < 8; ++i) {
        const double side = 10 + i * 8;
        const QImage icon = drawOnGrid(
            [&](QPainter &p) { p.drawRect(QRectF(50 - side / 2, 50 - side / 2, side, side)); });
        if (!savePicture(icon, bundle.filePath(QStringLiteral("hht%1.png").arg(i))))
            return false;
    }
    // Margins 5 % to 40 %: a small square set in from the top right by the step.
    for (int i = 1; i <= 8; ++i) {
        const double inset = 14 + (i - 1) * 6;
        const QImage icon = drawOnGrid(
            [&](QPainter &p) { p.drawRect(QRectF(90 - inset - 16, 10 + inset, 16, 16)); });
        if (!savePicture(icon, bundle.filePath(QStringLiteral("hho%1.png").arg(i))))
            return false;
    }
    return true;
}
