#pragma once

#include "editor/QKItemInfo.h"
#include "platform/core/Geometry.h"

#include <QImage>
#include <span>

// The backgrounds the square and shape canvases offer, and how one is drawn for a canvas.
// Main thread (the blur runs on the GPU kit and is waited for).
namespace canvasbackground {

// Entries of the background bar with special meaning.
constexpr int kBlurred = 0; // the picture itself, frosted
constexpr int kPhoto = 1; // a photo from the library
constexpr int kLast = 88; // any higher index is the picture itself

// The 89 entries, tag = row, titles empty: "blurgo.png", "photogo.png", the 38 textures
// "E001.png".."E038.png" (each its own icon), and the 49 photos by their "D001_thumb.jpg"..
// "D049_thumb.jpg" icons. Made at the first call and kept for the process.
std::span<const QKItemInfo> items();

// The resource picture behind a texture or photo entry (2 to 88); null for any other entry or
// when the resource cannot be loaded.
QImage resourcePicture(int imageind);

// `source` drawn centred over a white `canvas`, scaled to cover it keeping its aspect. A null
// source gives a mid-grey canvas and says so on the console, naming `what`. Any thread.
QImage coverCanvas(const QImage &source, core::Size canvas, const QString &what);

// `picture` through the GPU kit's frosted blur at its default settings; null when the kit
// cannot run it.
QImage frostedBlur(const QImage &picture);

} // namespace canvasbackground
