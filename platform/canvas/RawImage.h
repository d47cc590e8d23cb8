#pragma once

#include "platform/canvas/Graphic.h"
#include "platform/canvas/Rect.h"
#include "platform/render/Sprite.h"

struct SDL_Texture;

namespace carom {

// A texture shown through a rectangle of its uv space (origin bottom-left, 1 = the whole
// texture). A uv rectangle reaching past 0..1 repeats the texture, so moving it scrolls.
class RawImage : public Graphic {
 public:
  // The picture: a sprite, or a texture someone else owns and keeps alive (a render target).
  Sprite sprite;
  SDL_Texture* texture = nullptr;
  Rect uvRect{0, 0, 1, 1};

  void paint(CanvasPaint& paint) override;
};

}  // namespace carom
