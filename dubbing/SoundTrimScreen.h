#pragma once

#include <QImage>

#include <functional>
#include <memory>

class SubEventDelegate;

namespace media {
class Asset;
}
namespace ui {
class ViewController;
}

// What a dubbing screen hands the trim screen a chosen sound is cut on.
struct SoundTrimSetup {
    std::shared_ptr<media::Asset> sound;
    float end = 0; // the end the trim screen is preset to, in seconds (0: none)
    QImage artwork; // what the trim screen's player shows for a sound without pictures
};

// How the dubbing screens make the trim screen, which lives in a folder beside dubbing/ that
// they may not include: app/ hands one in (app/AppFactories.cpp), as it hands the main screen
// its factories. The trim screen reports its Apply to `delegate` with index 10 (see
// SubEventDelegate); it is not yet shown and is owned by whoever presents it.
using SoundTrimScreen
    = std::function<ui::ViewController *(const SoundTrimSetup &setup, SubEventDelegate *delegate)>;
