/*
 * Keeps the compiled-in promotion entries in one static array and returns a span over it, so every
 * call sees the same five entries without copying.
 */
#include "screens/side/PromoBuiltins.h"

namespace {

const GGITEM kBuiltins[] = {
    {"Loopcast", "1490000101", "promo_loopcast", "Turn any clip into a seamless loop."},
    {"Stillframe", "1490000102", "promo_stillframe", "Pull sharp photos out of your videos."},
    {"Tonebook", "1490000103", "promo_tonebook", ""},
    {"Slowpan", "1490000104", "promo_slowpan", "Smooth slow motion from any video."},
    {"Framewise", "1490000105", "promo_framewise", ""},
};

} // namespace

std::span<const GGITEM> promoBuiltinItems()
{
    return kBuiltins;
}
