#pragma once

#include <QImage>
#include <QString>

// The cross-promotion pictures: an app's icon, or its backdrop, is the file "<base>@2x.jpg"
// among the app's resources or in the Documents folder, where downloaded ones are kept.

// The largest icon, in pixels a side: far more than any screen draws an icon at. A larger one
// is refused as a broken one would be, from its header, before it is decoded.
constexpr int kPromoIconLargestSide = 1024;
// The largest backdrop: a pad's whole screen at scale 2 is 1536 x 2048.
constexpr int kPromoBackdropLargestSide = 2048;

// Makes sure the picture of base name `name` is present: 0 when it is among the resources or
// in Documents, or was downloaded from the promotion server into Documents (written whole or
// not at all); -1 when it is missing and could not be downloaded (no server, a failed or
// oversized transfer, bytes that are not a picture or one larger than `largestSide` a side, a
// name that is not a plain file name). Blocks while it downloads: any thread but the main one.
int promoLoadIcon(const char *name, int largestSide = kPromoIconLargestSide);

// The picture of base name `name`, from the resources, else from Documents; a null image
// when neither has it, when it is broken or when it is larger than `largestSide` a side (read
// from its header: nothing is decoded then). At scale 2, as the file's name says. Any thread.
QImage promoIconImage(const QString &name, int largestSide = kPromoIconLargestSide);

// Whether the picture of base name `name` is among the resources or in Documents.
bool promoIconPresent(const QString &name);

// The largest picture a download may bring.
constexpr qint64 kPromoMaxPictureBytes = 4 * 1024 * 1024;
