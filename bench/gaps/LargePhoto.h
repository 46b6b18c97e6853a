#pragma once

// The name of the photo the photo scenarios pick, in the pictures folder.
constexpr const char *kLargePhotoName = "large.jpg";

// Writes a 4000 x 3000 photo, slow to decode, as kLargePhotoName in the pictures folder; false
// when it cannot be written.
bool writeLargePhoto();
