#pragma once

#include <GLES2/gl2.h>
#include <QImage>

// The RGBA texture of width x height (row 0 the top of the picture, as the frame targets keep
// it) read back in one copy as a picture a window draws; a null image when the texture cannot
// be read. The caller holds the GL lock; the bound framebuffer is left unbound.
QImage readTexturePicture(GLuint texture, int width, int height);
