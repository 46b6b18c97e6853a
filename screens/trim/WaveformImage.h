#pragma once

#include "platform/media/Asset.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// The picture the trim controls show for a sound without pictures: one vertical white line
// per pixel column, as long as the column's average level in decibels. Made synchronously on
// the calling thread; the sound is read as a stream and only one value per column is kept.

using WaveformCompletion = std::function<void(const QImage &)>;

// Reads the first track of `asset` and draws `width` x `height` points of waveform (about one
// column per point), passing the picture to `completion` before it returns. Nothing is called
// when there is no picture: no track, a track that is not sound, an unreadable duration, a
// read that fails or gives less than one column. Answers why the sound cannot be read when
// reading it failed (it cannot be decoded, or stops before its stated end); empty otherwise.
QString renderWaveformImage(const std::shared_ptr<const media::Asset> &asset,
    const WaveformCompletion &completion, float width, float height);

// Draws `count` column values (levels in dB, -50 to 0) as white lines on a clear picture
// `count` x `height` points at scale 1 and passes it to `completion`. `largest` is the loudest
// value; the loudest column fills the height, and a column at -50 dB, or any column when every
// one is silent, is a line of length 1. Nothing is called when there is nothing to draw.
void drawWaveformColumns(const float *values, int count, const WaveformCompletion &completion,
    float largest, float height);

// The level of one 16-bit sample in dB of full scale, kept between -50 (silence) and 0.
float waveformLevel(int16_t sample);
