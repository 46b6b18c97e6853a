/*
 * Writes the scenarios' large photo, creating the pictures folder first and answering false on
 * either failure.
 */
#include "LargePhoto.h"

#include "platform/core/Paths.h"
#include "tests/PictureFixtures.h"

#include <QDir>
#include <QSize>

bool writeLargePhoto()
{
    return QDir().mkpath(core::picturesDirectory())
        && testsupport::writeSlowPhoto(
            QDir(core::picturesDirectory()).filePath(kLargePhotoName), QSize(4000, 3000));
}
