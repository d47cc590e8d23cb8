#pragma once

#include <SDL_rect.h>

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
  SDL_FPoint position{0.0f, 0.0f};
  // Added to the position while drawing and converting (camera shake).
  SDL_FPoint shakeOffset{0.0f, 0.0f};
  ViewportRect viewport;
  int screenWidth = 1080;
  int screenHeight = 1920;

  float viewportPixelWidth() const { return viewport.width * static_cast<float>(screenWidth); }
  float viewportPixelHeight() const { return viewport.height * static_cast<float>(screenHeight); }
  float aspect() const;
  float pixelsPerUnit() const;
  SDL_FPoint centre() const { return {position.x + shakeOffset.x, position.y + shakeOffset.y}; }

  SDL_FPoint worldToViewport(SDL_FPoint world) const;
  SDL_FPoint viewportToWorld(SDL_FPoint viewportPoint) const;
  SDL_FPoint worldToScreen(SDL_FPoint world) const;
  SDL_FPoint screenToWorld(SDL_FPoint screen) const;
  SDL_FPoint screenToViewport(SDL_FPoint screen) const;
  SDL_FPoint viewportToScreen(SDL_FPoint viewportPoint) const;
};

}  // namespace carom
