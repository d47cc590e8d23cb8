#pragma once

#include "platform/core/Vector.h"
#include "platform/render/Rgba.h"

namespace carom {

// One quad of a frame's draws, in world units or screen pixels. Corners counter-clockwise from
// bottom-left; uv is the texture part (0..1, from the top-left).
struct DrawQuad {
  struct TexturePart {
    float x = 0.0f;
    float y = 0.0f;
    float w = 1.0f;
    float h = 1.0f;
  };

  Vector2 corners[4];
  TexturePart uv;
  Rgba colour;
  bool flipX = false;
  bool flipY = false;
};

}  // namespace carom
