#pragma once

#include <QImage>
#include <QJsonObject>
#include <QSize>
#include <QString>
#include <vector>

namespace testsupport {

// What the tests read back from a movie, read within the test process by the FFmpeg libraries
// the ffmpeg and ffprobe commands are made of, the way those commands read it: starting a
// command loads a few hundred libraries, which cost more than reading a small export.

// The first frame of a movie as RGB pixels, turned upright as the ffmpeg command turns it;
// null when it cannot be read or is not `size` large.
QImage firstFrame(const QString &movie, QSize size);
// The same for the first frame shown at or after `seconds`.
QImage frameAt(const QString &movie, QSize size, double seconds);
// Every frame of a movie's first video stream in the order shown, as RGB pixels (each frame as
// it is stored: none dropped or repeated), turned upright and scaled down to `width` pixels
// across (an even height keeping the shape) when wider, with the scaling and colour conversion
// of `ffmpeg -vf scale='min(iw,width)':-2`; empty when it cannot be read.
std::vector<QImage> everyFrame(const QString &movie, int width);

// ffprobe's JSON account of a file (`ffprobe -show_format -show_streams -of json`), with the
// fields the tests read: the format's "format_name", "nb_streams" and "duration"; each
// stream's "index", "codec_name", "codec_type", "duration" and "nb_frames"; a picture's
// "width", "height", "pix_fmt" and "side_data_list" (its display matrix's "rotation"); a
// sound's "sample_rate" and "channels". Numbers are written as ffprobe writes them (some as
// text). Empty when the file cannot be read.
QJsonObject probe(const QString &path);
// The length ffprobe gives the whole file, in seconds; 0 when it cannot read it.
double probedDuration(const QString &path);
// The picture size of a file's first video stream; invalid when it has none.
QSize probedPictureSize(const QString &path);
// The display rotation of a file's first video stream in degrees, as ffprobe gives it; 0 when
// it carries none.
double probedDisplayRotation(const QString &path);

} // namespace testsupport
