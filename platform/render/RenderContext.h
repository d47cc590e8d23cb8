#pragma once

#include <cstdint>

#include "platform/render/BitmapCache.h"
#include "platform/render/DrawKey.h"
#include "platform/render/DrawQuad.h"
#include "platform/vector/VectorTextureCache.h"

namespace carom {

class DrawList;
struct Sprite;

// What a renderer needs to put its draws into the frame.
struct RenderContext {
  DrawList& draws;
  VectorTextureCache& vectorTextures;
  BitmapCache& bitmaps;
  // Screen pixels per world unit of the most detailed camera: vector art is rasterised for it.
  float pixelsPerUnit = 100.0f;

  // The texture for a sprite drawn this many screen pixels wide and high (nullptr: a plain quad).
  SDL_Texture* texture(const Sprite& sprite, float pixelWidth, float pixelHeight);
  // A world quad into draws, for renderers that do not see the draw list itself.
  void addWorldQuad(SDL_Texture* texture, const DrawQuad& quad, DrawKey key, std::uint32_t layerBit);
};

}  // namespace carom
