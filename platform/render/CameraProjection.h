#pragma once

#include "platform/core/Vector.h"

namespace carom {

// A rectangle in normalised viewport units (0..1, origin bottom-left).
struct ViewportRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;
};

// The orthographic mapping between world units, screen pixels (origin bottom-left, y up) and the
// camera's viewport (0..1). Pure arithmetic, so cameras, the canvas and input share it.
struct CameraProjection {
  // Half the visible height in world units.
  float orthographicSize = 5.0f;
  Vector2 position{0.0f, 0.0f};
  // Added to the position while drawing and converting (camera shake).
  Vector2 shakeOffset{0.0f, 0.0f};
  ViewportRect viewport;
  int screenWidth = 1080;
  int screenHeight = 1920;

  float viewportPixelWidth() const { return viewport.width * static_cast<float>(screenWidth); }
  float viewportPixelHeight() const { return viewport.height * static_cast<float>(screenHeight); }
  float aspect() const;
  float pixelsPerUnit() const;
  Vector2 centre() const { return {position.x + shakeOffset.x, position.y + shakeOffset.y}; }

  Vector2 worldToViewport(Vector2 world) const;
  Vector2 viewportToWorld(Vector2 viewportPoint) const;
  Vector2 worldToScreen(Vector2 world) const;
  Vector2 screenToWorld(Vector2 screen) const;
  Vector2 screenToViewport(Vector2 screen) const;
  Vector2 viewportToScreen(Vector2 viewportPoint) const;
};

}  // namespace carom
