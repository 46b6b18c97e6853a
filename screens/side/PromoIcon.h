#pragma once

#include <QImage>
#include <QString>

// The cross-promotion pictures: an app's icon, or its backdrop, is the file "<base>@2x.jpg"
// among the app's resources or in the Documents folder, where downloaded ones are kept.

// Makes sure the picture of base name `name` is present: 0 when it is among the resources or
// in Documents, or was downloaded from the promotion server into Documents (written whole or
// not at all); -1 when it is missing and could not be downloaded (no server, a failed or
// oversized transfer, bytes that are not a picture, a name that is not a plain file name).
// Blocks while it downloads: any thread but the main one.
int promoLoadIcon(const char *name);

// The picture of base name `name`, from the resources, else from Documents; a null image
// when neither has it. At scale 2, as the file's name says. Any thread.
QImage promoIconImage(const QString &name);

// The largest picture a download may bring.
constexpr qint64 kPromoMaxPictureBytes = 4 * 1024 * 1024;
