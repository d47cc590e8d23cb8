#pragma once

#include <string>
#include <string_view>

#include "platform/core/Vector.h"

namespace carom {

class SvgDocument;

// An image to draw: a vector document or a bitmap file, with the pixels that make one world
// unit. An empty sprite draws as a plain rectangle of its renderer's colour.
struct Sprite {
  const SvgDocument* vector = nullptr;
  std::string bitmapPath;
  float pixelsPerUnit = 100.0f;
  // Size in image pixels; a sprite renderer fills it in for a bitmap when first drawn, vector
  // images give their own.
  Vector2 pixelSize;

  static Sprite fromVector(const SvgDocument* document, float pixelsPerUnit = 100.0f);
  // The named picture of the running render system's vector library; empty without a render
  // system (headless logic tests) or such a picture.
  static Sprite fromLibrary(std::string_view name);
  static Sprite fromBitmap(std::string path, Vector2 pixelSize = {}, float pixelsPerUnit = 100.0f);
  bool empty() const { return !vector && bitmapPath.empty(); }
  // World size at scale 1.
  Vector2 worldSize() const { return pixelsPerUnit > 0 ? pixelSize / pixelsPerUnit : Vector2{}; }
};

}  // namespace carom
