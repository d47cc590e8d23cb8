#pragma once

#include <SDL_render.h>

#include "platform/render/SoftwareCanvas.h"
#include "platform/render/TexturePixelStore.h"

namespace carom {

// Paints upright rectangles into the software canvas as SDL's own copies and fills draw them: a
// part of a picture shown at its size (rows copied, or blended) or at another size (nearest
// texel), mirrored, tinted by a colour; or one colour filled. The target covers the pixels SDL's
// own copies give it: its corner and size cut to whole pixels.
class SoftwareRectanglePainter {
 public:
  // flip holds SDL_FLIP_HORIZONTAL and SDL_FLIP_VERTICAL; replace lays the texels down unblended
  // (art without a clear pixel, shown unfaded).
  static void paint(SoftwareCanvas& canvas, const TexturePicture& picture, const SDL_Rect& source,
                    const SDL_FRect& target, int flip, SDL_Color colour, bool replace);
  // The same paint laid only within an area of the canvas, each pixel there as the whole paint
  // lays it.
  static void paintWithin(SoftwareCanvas& canvas, const TexturePicture& picture, const SDL_Rect& source,
                          const SDL_FRect& target, int flip, SDL_Color colour, bool replace, const SDL_Rect& within);
  // Whether a paint of target lays every pixel of the canvas.
  static bool coversCanvas(const SoftwareCanvas& canvas, const SDL_FRect& target);
  // Whether what a paint lays hides what was under it.
  static bool laysOpaque(const TexturePicture& picture, SDL_Color colour, bool replace) {
    return (picture.opaque || replace) && colour.a == 255;
  }
  // Blended, unless replace: then the colour, premultiplied, takes the pixels' place.
  static void fill(SoftwareCanvas& canvas, const SDL_FRect& target, SDL_Color colour, bool replace);
};

}  // namespace carom
