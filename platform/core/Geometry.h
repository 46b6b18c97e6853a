#pragma once

// Plain geometry values in doubles, with Core Graphics' meaning: y points down in views,
// a rectangle is an origin and a size.

namespace core {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point &) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size &) const = default;
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(double x, double y, double w, double h)
        : origin{x, y}
        , size{w, h}
    {
    }
    Rect(Point o, Size s)
        : origin(o)
        , size(s)
    {
    }

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    double minX() const;
    double minY() const;
    double maxX() const;
    double maxY() const;
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    bool isEmpty() const { return size.width == 0 || size.height == 0; }
    bool contains(Point p) const;
    // The same rectangle with a non-negative width and height.
    Rect standardized() const;
    Rect insetBy(double dx, double dy) const;
    Rect intersection(const Rect &other) const;
    bool operator==(const Rect &) const = default;
};

// The rectangle that a picture of `size` takes when fitted into `box` keeping its aspect ratio,
// centred. A box with a zero side counts as (0, 0, 1, 1) and a size with a zero side as 1 x 1,
// so nothing divides by zero; the fitted width and height are narrowed to single precision.
Rect aspectFitRect(Rect box, Size size);

// Sizes below 2 x 2 cannot be encoded or drawn into: each side is raised to at least 2.
Size atLeastTwoByTwo(Size size);

} // namespace core
