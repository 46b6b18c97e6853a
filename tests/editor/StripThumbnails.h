#pragma once

#include <vector>

class VScrubber;
namespace ui {
class ImageView;
}

// The thumbnails a time strip shows, in the order they were placed.
std::vector<ui::ImageView *> thumbnails(const VScrubber &strip);

// Whether the strip shows one thumbnail in each of its N slots and none elsewhere.
bool fillsEverySlotOnce(const VScrubber &strip);
