#pragma once

class CanvasToolFrame;

// Lays a tool's overlay out for a picture with a see-through window (a frame, a scene, or the
// canvas a logo lies on): `overimg2` shows `dstimg` fitted into the preview, and the editor's
// picture view covers the window `dstrc`, keeping the video's aspect, with a picture pixel to
// spare on every side, as the played video will. Main thread.
void layoutWindowOverlay(CanvasToolFrame &tool);
