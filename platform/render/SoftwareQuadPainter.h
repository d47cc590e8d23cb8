#pragma once

#include <SDL_render.h>

#include "platform/render/SoftwareCanvas.h"
#include "platform/render/TexturePixelStore.h"

namespace carom {

// Paints a textured quad of one colour (four corners in quad order, in SDL pixels) into the
// software canvas: nearest texel, tinted by the colour, blended. SDL's software renderer fills a
// rotated quad as two triangles through its slow triangle blitter and copies every small sprite on
// its own; here a volley of balls or a cloud of particles costs a few copies of the canvas.
class SoftwareQuadPainter {
 public:
  // Only parallelograms are painted (any rectangle however turned or sheared).
  static bool isParallelogram(const SDL_Vertex* corners);
  static void paint(SoftwareCanvas& canvas, const TexturePicture& picture, const SDL_Vertex* corners);
};

}  // namespace carom
