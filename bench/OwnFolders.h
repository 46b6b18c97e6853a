#pragma once

#include <QString>

// The app's working files, documents, album, pickers' folders and settings in folders of the
// benchmark's own under `home`, and the test helpers' clips there too; the camera, microphone
// and resources as the machine has them unless already chosen; a headless window and instant
// animations. First called before the QApplication is made, so that every variable a later
// call (new folders for the next scenario) or a test helper changes is already defined: a
// thread reading the environment while a variable is added could read freed memory
// (tests/ScopedEnvironment.h).
void useOwnFolders(const QString &home);
