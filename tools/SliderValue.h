#pragma once

#include <QString>

// How the slider tools turn a slider position into a record value and a label.

// The value in hundredths: roundf(v x 100) / 100 in single precision, halves away from zero.
float roundHundredths(float value);

// The label of a slider: the value in whole hundredths, "+%d" above 0 and "%d" otherwise.
QString sliderLabel(float value);
