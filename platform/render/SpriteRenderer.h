#pragma once

#include <optional>

#include "platform/core/Vector.h"
#include "platform/render/Renderer.h"
#include "platform/render/Rgba.h"
#include "platform/render/Sprite.h"

namespace carom {

// Draws a sprite centred on its object, tinted by its colour (and the material's), optionally
// mirrored. Vector sprites are rasterised for the size they take on screen.
class SpriteRenderer : public Renderer {
 public:
  Sprite sprite;
  Rgba color = Rgba::white();
  bool flipX = false;
  bool flipY = false;
  // World size at scale 1 instead of the sprite's own (and of the 1 x 1 plain quad).
  std::optional<Vector2> size;

  Vector2 drawnSize() const;
  void submit(RenderContext& context) override;
};

}  // namespace carom
