/*
 * Returns the rate unchanged when it is one of the listed rates, otherwise 44100. Example: 96000
 * gives 44100.
 */
#include "platform/media/AacSampleRate.h"

#include <algorithm>
#include <iterator>

namespace media {

int aacSampleRateFor(int rate)
{
    static const int rates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
    return std::find(std::begin(rates), std::end(rates), rate) != std::end(rates) ? rate : 44100;
}

} // namespace media
