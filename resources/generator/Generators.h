#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cmath>
#include <functional>
#include <span>

class QPainter;

// Writes a picture through a temporary file so an interrupted run never leaves a half-written
// one: JPEG for a ".jpg" path, else PNG; false, with a message on standard error, when it cannot.
bool savePicture(const QImage &image, const QString &path);

// A picture of `width` x `height` points at `scale` on a clear ground, antialiased, with
// `drawing` working in points.
QImage drawInPoints(
    int width, int height, int scale, const std::function<void(QPainter &)> &drawing);

// Saves `render(1)` as `name` ("icon.png") and `render(2)` as its double-scale "icon@2x.png"
// in `folder`.
bool savePictureAndDouble(
    const QString &folder, const QString &name, const std::function<QImage(int scale)> &render);

// A picture drawn in points on a clear ground: its file name, size and drawing.
struct PointsPicture {
    const char *name;
    int width;
    int height;
    std::function<void(QPainter &)> draw;
};

// Saves each picture and its double-scale "@2x" file (savePictureAndDouble) in `folder`.
bool savePointsPictures(const QString &folder, std::span<const PointsPicture> pictures);

// A pen with round caps and joins, for line icons.
QPen roundPen(double width, const QColor &colour = Qt::white);

// A clear square picture of `points` at `scale` on which `draw` paints on a 100 x 100 grid.
QImage renderOnGrid(int points, int scale, const std::function<void(QPainter &)> &draw);

// A square icon of `points` at `scale`: `glyph`, drawn on a 100 x 100 grid, over a tile of the
// colour `tile` with rounded corners.
QImage renderTileIcon(
    int points, int scale, const QColor &tile, const std::function<void(QPainter &)> &glyph);

// A closed polygon of `corners` corners at `outer` from `centre`, the first at the angle `turn`
// (radians, clockwise on screen from the x axis); with `inner` > 0 a star, with a point at
// `inner` from the centre between each two corners.
QPainterPath starPolygon(
    QPointF centre, int corners, double outer, double inner, double turn = -M_PI / 2);

// Clears `window` in what `p` paints: the see-through area of a frame or scene.
void clearWindow(QPainter &p, const QPainterPath &window);

// Writes `count` pictures of a frame or scene into "frame.bundle" in `folder`, `draw(i)` as
// "<prefix>001.png" on, each with its "_thumb.png" icon (thumbnailOf).
bool writeWindowPictures(const QString &folder, const QString &prefix, int count,
    const std::function<QImage(int)> &draw);

// The small picture an item bar shows for a frame or scene: `picture` fitted, keeping its
// aspect, into a square of kThumbnailPixels.
constexpr int kThumbnailPixels = 60;
QImage thumbnailOf(const QImage &picture);

// One function per kind of generated resource: each writes its files into `folder` and
// returns false, with a message on standard error, when a file cannot be written.

// "lookup.png" (grey table) and "lookup2.png" (identity table).
bool writeLookupTables(const QString &folder);

// "play.png" (the player's paused badge) and "audioart.png" (shown for sound without pictures).
bool writePlayerPictures(const QString &folder);

// "sample.mp4": the clip the editor opens at start, made from code (SampleScene.h).
bool writeSampleVideo(const QString &folder);

// The item bar's, navigation bar's and import sheet's icons, white (the sheet's in its blue)
// on transparent, each as "name.png" and a double-scale "name@2x.png".
bool writeIcons(const QString &folder);

// The share sheet's icons, a white glyph on a rounded tile of the target's colour, 30 points,
// each with a "@2x" file: vine, wechat, instagram, facebook, mail, library and more.
bool writeShareIcons(const QString &folder);

// "oback.png" (the main screen's time marker) and "ss.png" (a slider thumb), with @2x files.
bool writeScreenMarks(const QString &folder);

// The camera screen's torch and camera-switch icons: "camera-flash-on.png",
// "camera-flash-off.png" and "camera-switch.png", white (the lit torch yellow) on transparent,
// each with a "@2x" file.
bool writeCameraIcons(const QString &folder);

// The settings screen's row icons "like2.png", "share2.png" and "email2.png", its done button
// "done.png" (all with @2x files) and "cover.jpg", the picture shared with the app's store
// address.
bool writeSettingsPictures(const QString &folder);

// The cross-promotion pictures: the built-in apps' icons "promo_<app>@2x.jpg", the card's
// fallback backdrops "imagev.jpg" and "imagev_ipad.jpg", and the close control "recclose.png".
bool writePromoPictures(const QString &folder);

// The trim screen's pictures, white on transparent, each with a "@2x" file: the range handles
// "scl.png" and "scr.png", the play-position handle "scm.png", the keep and cut switch
// "trimmode0.png" and "trimmode1.png", the filmstrip's centre marker "trimcentre.png", the
// replay control "trimplay.png", and "trim.png", the main screen's Trim button.
bool writeTrimPictures(const QString &folder);

// "frame.bundle/frame001.png" to "frame023.png": picture frames, opaque around a see-through
// inside where the video goes, each with a "_thumb.png" icon.
bool writeFramePictures(const QString &folder);

// "frame.bundle/vip001.png" to "vip019.png": scenes with a see-through area where the video
// goes (a screen, a picture on a wall, a porthole), each with a "_thumb.png" icon.
bool writeScenePictures(const QString &folder);

// "sticker.bundle/icon001.png" to "icon131.png": emoji drawn from the Noto Color Emoji font
// at 128 x 128 pixels on a clear ground.
bool writeStickers(const QString &folder);

// The crop and rotate tools' pictures, white on transparent, each with a "@2x" file: the crop
// rectangle's border "NBorder.png", the ratio icons "custom1.png" and "original.png", the turn
// and mirror buttons "rotatel.png", "rotater.png", "fliph.png" and "flipv.png", and the
// straightening slider's thumb "ss2.png".
bool writeGeometryPictures(const QString &folder);

// "tools.png" with its "@2x" file: the main screen's Tools button, white on clear, 30 points.
bool writeToolsIcon(const QString &folder);

// The canvas tools' icons: the ratio icons "1_1.png".."4_5.png" (25 points), the background
// entries "blurgo.png" and "photogo.png" (30 points; "photogo.png" also in "frame.bundle"
// and "sticker.bundle"), each with a "@2x" file, and in
// "hhg.bundle" the style icons at 50 x 50 pixels: "hhq0..7" (square placements), "hhp0..7"
// (shape sizes), "hhs0..4" (logo corners), "hht0..7" (logo sizes), "hho1..8" (logo margins).
bool writeCanvasIcons(const QString &folder);

// The canvas textures "E001.png".."E038.png", 512 x 512: wood, marble, paper, fabric, grain,
// stripes, dots and gradients in turn, each with a palette of its own.
bool writeCanvasTextures(const QString &folder);

// The canvas photos "D001.jpg".."D049.jpg", 1024 x 768 scenes (skies, landscapes, bokeh,
// colour fields in turn), each with a 60 x 60 "D001_thumb.jpg".
bool writeCanvasPhotos(const QString &folder);

// The 21 shape masks "SH001.png".."SH021.png", 512 x 512, black shape on white (the mask is
// read from the red channel), and their 60 x 60 icons "TSH001.png".."TSH021.png".
bool writeShapeMasks(const QString &folder);

// The dubbing screen's pictures, white on transparent (the record button red), each with a
// "@2x" file: the bar icon "settings.png", the record button "dubstart.png" and its two blink
// phases while recording "dubstop1.png" and "dubstop2.png", and "dub.png", the main screen's
// Dub button. (The cancel button "cancel.png" is among the music pictures.)
bool writeDubPictures(const QString &folder);

// The built-in music: "track.bundle" with a folder per category ("Chords", "Arpeggios",
// "Beats") of tracks "<title>.mp4", each 20 to 40 s of stereo AAC at 44100 Hz made from code.
bool writeMusicTracks(const QString &folder);

// The music browser's pictures "cd.png" (a category), "music.png" (a track) and the bar
// button "cancel.png" (white on clear), each with a "@2x" file.
bool writeMusicPictures(const QString &folder);
