/*
 * Turns a sprite into one world-space quad per submit: its size is settled first, then the corners
 * are transformed, and a texture is picked to suit the size on screen.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/BitmapCache.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderContext.h"

namespace carom {

Vector2 SpriteRenderer::drawnSize() const {
  if (size) return *size;
  return sprite.empty() ? Vector2{1, 1} : sprite.worldSize();
}

void SpriteRenderer::submit(RenderContext& context) {
  if (!sprite.bitmapPath.empty() && sprite.pixelSize == Vector2{}) {
    // A bitmap's size is known once it is loaded.
    sprite.pixelSize = context.bitmaps.pixelSize(sprite.bitmapPath);
  }
  const Vector2 half = drawnSize() * 0.5f;
  const Transform* t = transform();
  DrawList::Quad quad;
  const Vector2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  for (int i = 0; i < 4; ++i) {
    const Vector3 p = t->transformPoint(local[i]);
    quad.corners[i] = {p.x, p.y};
  }
  quad.colour = color * sharedMaterial()->modulation();
  if (quad.colour.a <= 0.0f) return;
  quad.flipX = flipX;
  quad.flipY = flipY;
  const Vector3 scale = t->lossyScale();
  // Asks in screen pixels: a quad 2 units wide at scale 3, with 50 pixels per unit, asks for 300.
  SDL_Texture* texture = context.texture(sprite, 2 * half.x * scale.x * context.pixelsPerUnit,
                                         2 * half.y * scale.y * context.pixelsPerUnit);
  // No texture means a plain coloured quad, which is right only for an empty sprite; an image
  // without its texture is left out.
  if (!texture && !sprite.empty()) return;
  context.draws.addWorldQuad(texture, quad, drawKey(), layerBit());
}

}  // namespace carom
