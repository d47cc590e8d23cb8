#pragma once

#include <array>

#include "platform/core/Vector.h"
#include "platform/render/Rgba.h"

struct SDL_Texture;

namespace carom {

struct RenderContext;

// What a graphic draws with: the frame's context, the canvas scale (canvas units to pixels) and
// the alpha of the canvas groups above it.
struct CanvasPaint {
  RenderContext& context;
  float scale = 1.0f;
  float alpha = 1.0f;

  // A quad with corners in screen pixels, counter-clockwise from lower-left; uv from the
  // texture's top-left.
  void quad(SDL_Texture* texture, const std::array<Vector2, 4>& corners, const Rgba& colour, float u0 = 0, float v0 = 0,
            float u1 = 1, float v1 = 1);
};

}  // namespace carom
