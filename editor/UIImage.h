#pragma once

#include "platform/core/AffineTransform.h"
#include "platform/core/Geometry.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <optional>

// A picture with the facts the image helpers read: its bitmap (as stored), its scale (pixels
// per point) and its orientation tag (how the stored bitmap must be turned to stand upright).
// The helpers never change an image; each returns a new one, or a colour. An empty image means
// "no picture". Any thread.
class UIImage {
public:
    enum Orientation {
        Up = 0,
        Down = 1,
        Left = 2,
        Right = 3,
        UpMirrored = 4,
        DownMirrored = 5,
        LeftMirrored = 6,
        RightMirrored = 7,
    };
    enum InterpolationQuality {
        InterpolationNone = 1,
        InterpolationLow = 2,
        InterpolationHigh = 3
    };

    UIImage() = default;
    UIImage(const QImage &bitmap, double scale = 1, Orientation orientation = Up);
    // Reads a picture file, keeping the orientation it records as the tag. Empty when the file
    // cannot be read.
    static UIImage imageWithContentsOfFile(const QString &path);

    bool isEmpty() const { return m_bitmap.isNull(); }
    const QImage &bitmap() const { return m_bitmap; }
    double scale() const { return m_scale; }
    Orientation imageOrientation() const { return m_orientation; }
    // The size in points, turned as the orientation turns the bitmap.
    core::Size size() const;
    // Point size times scale, truncated.
    QSize pixelSize() const;
    bool hasAlpha() const { return m_bitmap.hasAlphaChannel(); }

    // Flat colours and overlays.
    static UIImage imageWithColor_ss(const QColor &color, core::Size size);
    UIImage imageWithImage(const UIImage &other) const;
    UIImage maskRect(double x, double y, double w, double h) const;
    UIImage imageWithTintColor_blendMode(const QColor &color, QPainter::CompositionMode mode) const;
    UIImage imageWithTintColor(const QColor &color) const;
    UIImage imageWithGradientTintColor(const QColor &color) const;
    // The colour (premultiplied, as stored) of the pixel under the point, in top-down points;
    // nothing outside the image.
    std::optional<QColor> colorAtPixel(core::Point point) const;

    // Resizing.
    UIImage scaleToFitSize(core::Size size) const;
    UIImage vImageScaledImage(core::Size size) const;
    UIImage imageWithColor(const QColor &color) const;
    core::AffineTransform transformForOrientation(core::Size size) const;
    UIImage resizedImage_interpolationQuality(core::Size size, InterpolationQuality quality) const;
    UIImage resizedImage_transform_drawTransposed_interpolationQuality(core::Size size,
        const core::AffineTransform &transform, bool transposed,
        InterpolationQuality quality) const;
    UIImage limitSize(int n) const;
    static UIImage fixrotation(const UIImage &image);
    UIImage resizeAndcrop_dstRect_orgRect_color(
        core::Size size, core::Rect dst, core::Rect org, const QColor &color) const;
    UIImage cropImage(core::Rect rect) const;

    // Rotating.
    UIImage fixOrientation() const;
    UIImage rotateImagePixelsSpecial_rect(
        double angle, double x, double y, double w, double h) const;

private:
    // Orientations whose upright picture is the stored one turned a quarter.
    bool isTransposed() const;
    // The stored bitmap redrawn upright into a new bitmap of the given format and the pixel
    // size; used by fixrotation and fixOrientation.
    QImage uprightBitmap(QImage::Format format) const;

    QImage m_bitmap;
    double m_scale = 1;
    Orientation m_orientation = Up;
};
