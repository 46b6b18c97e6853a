/*
 * Sizes a logo as a step-chosen fraction of the canvas, places it in a corner or the centre with a
 * step-chosen margin, and draws it at that spot on a transparent picture of the canvas's size.
 */
#include "canvas/LogoPlacement.h"

#include "editor/UIImage.h"

#include <algorithm>
#include <array>

float logoStepFraction(int step)
{
    static constexpr std::array<float, 8> kFractions
        = {0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.35f, 0.40f};
    // A step outside the eight entries counts as 0.10.
    if (step < 0 || step >= int(kFractions.size()))
        return 0.1f;
    return kFractions[std::size_t(step)];
}

core::Rect logoPlacement(
    core::Size canvas, core::Size logo, int position, int sizeStep, int marginStep)
{
    const double lw = logo.width != 0 ? logo.width : 1;
    const double lh = logo.height != 0 ? logo.height : 1;
    const double W = canvas.width;
    const double H = canvas.height;
    const float bw = float(double(logoStepFraction(sizeStep)) * W);
    const float bh = float(double(logoStepFraction(sizeStep)) * H);
    float w = 0;
    float h = 0;
    // Fits the logo inside the bw x bh box, keeping its aspect. For a 1280x720 canvas at step 1
    // the box is 128x72, and a 200x100 logo (aspect 2 >= 1.78) becomes 128x64.
    if (double(bw) / bh <= lw / lh) {
        w = bw;
        h = float(lh * bw / lw);
    } else {
        h = bh;
        w = float(lw * bh / lh);
    }
    // The margin is taken from the shorter canvas side: step 0 on a 720-high canvas gives 36.
    const float m = float(double(logoStepFraction(marginStep)) * std::min(W, H));
    switch (LogoCorner(position)) {
    case LogoCorner::TopRight:
        return core::Rect(W - m - w, m, w, h);
    case LogoCorner::BottomRight:
        return core::Rect(W - m - w, H - m - h, w, h);
    case LogoCorner::TopLeft:
        return core::Rect(m, m, w, h);
    case LogoCorner::BottomLeft:
        return core::Rect(m, H - m - h, w, h);
    }
    // A position that names no corner centres the logo, with no margin.
    return core::Rect((W - w) / 2, (H - h) / 2, w, h);
}

QImage placedLogoPicture(
    const QImage &logo, core::Size canvas, int position, int sizeStep, int marginStep)
{
    const core::Size size{double(logo.width()), double(logo.height())};
    const core::Rect at = logoPlacement(canvas, size, position, sizeStep, marginStep);
    return UIImage(logo)
        .resizeAndcrop_dstRect_orgRect_color(
            canvas, at, core::Rect(core::Point{}, size), Qt::transparent)
        .bitmap();
}
