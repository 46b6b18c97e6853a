#pragma once

// The output size of a cropped photo: a width and a height in pixels, held at one aspect ratio
// and confined to 128 to 2048 pixels a side.
struct OutputSize {
    static constexpr int kMinimum = 128;
    static constexpr int kLimit = 2048;

    int width = 0;
    int height = 0;

    // After the width changed to `width`: the width confined, the height derived from it at
    // `aspect` (width / height); when the height leaves the limits it is confined instead and
    // the width derived from it (which may then leave them for a very wide or tall aspect).
    static OutputSize forWidth(int width, float aspect);
    // The mirror image for a change of the height.
    static OutputSize forHeight(int height, float aspect);

    // The side a slider shows at `fraction` of the limit, to the nearest pixel.
    static int sideAt(float fraction);

    bool operator==(const OutputSize &) const = default;
};
