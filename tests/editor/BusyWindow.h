#pragma once

#include <QPoint>
#include <gtest/gtest.h>

class QWidget;

// Whether `window` answers a user while slow work is held off the main thread: the busy sign is
// shown, a tap at `windowPoint` (on a control the sign covers) reaches the sign, not the control,
// and a call queued on the main thread runs. The tap is made, so that the test can then check
// that nothing beneath took it.
::testing::AssertionResult answersWhileBusy(QWidget *window, QPoint windowPoint);
