#pragma once

#include "platform/render/BitmapCache.h"
#include "platform/render/DrawList.h"
#include "platform/vector/VectorTextureCache.h"

namespace carom {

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
};

}  // namespace carom
