/*
 * Queues a textured screen quad with the group alpha multiplied into its colour, dropping quads
 * that end up fully transparent.
 */
#include "platform/canvas/CanvasPaint.h"

#include "platform/render/DrawList.h"
#include "platform/render/RenderContext.h"

namespace carom {

void CanvasPaint::quad(SDL_Texture* texture, const std::array<Vector2, 4>& corners, const Rgba& colour, float u0,
                       float v0, float u1, float v1) {
  const Rgba faded = colour.withAlpha(colour.a * alpha);
  if (faded.a <= 0.0f) return;
  DrawList::Quad q;
  for (int i = 0; i < 4; ++i) q.corners[i] = {corners[i].x, corners[i].y};
  // The rectangle holds origin and size: u from 0.75 to 1 becomes a width of 0.25.
  q.uv = {u0, v0, u1 - u0, v1 - v0};
  q.colour = faded;
  context.draws.addScreenQuad(texture, q);
}

}  // namespace carom
