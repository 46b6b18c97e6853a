#pragma once

#include <QImage>

// Icon processing for item-bar buttons. The pixel functions read the icon as premultiplied
// RGBA bytes, use each pixel's red byte as its brightness, and give a picture of the same
// pixel size at scale 1; a picture that cannot be read gives a null picture. Integer
// arithmetic throughout, divisions truncating. Any thread.

// Red, green, blue and alpha all become 255 - R: a dark glyph on white turns into a white
// glyph on transparent.
QImage InvertIconImage(const QImage &image);
// With a = 255 - R: colour (r, g, b) x a / 255 at alpha a: a dark glyph on white turns into a
// glyph of that colour on transparent.
QImage TintInvertedIconImage(const QImage &image, int r, int g, int b);
// Colour (r, g, b) x R / 255, alpha kept: a white glyph takes that colour.
QImage TintIconImage(const QImage &image, int r, int g, int b);
// The icon drawn at (cw - iw) / 2, (ch - ih) / 2 in iw x ih over a purple disc of radius
// cw / 2 - 5 on a transparent cw x ch canvas, handed back at scale 2.
QImage CircleBackedIconImage(const QImage &image, int cw, int ch, int iw, int ih);
// The same without the disc.
QImage CenteredIconImage(const QImage &image, int cw, int ch, int iw, int ih);
