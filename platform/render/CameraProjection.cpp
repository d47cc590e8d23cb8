/*
 * Converts points between world units and screen pixels by way of the normalised viewport,
 * computing each result afresh from the struct's fields, so a change of size, position, shake or
 * screen shows in the next call.
 */
#include "platform/render/CameraProjection.h"

namespace carom {

float CameraProjection::aspect() const {
  const float h = viewportPixelHeight();
  return h > 0.0f ? viewportPixelWidth() / h : 1.0f;
}

float CameraProjection::pixelsPerUnit() const {
  // With the default fields this is 1920 / (2 * 5) = 192. A size of zero or less gives 0, so check
  // before dividing by the result.
  return orthographicSize > 0.0f ? viewportPixelHeight() / (2.0f * orthographicSize) : 0.0f;
}

Vector2 CameraProjection::worldToViewport(Vector2 world) const {
  const float halfHeight = orthographicSize;
  const float halfWidth = orthographicSize * aspect();
  // A view without height or width would divide by zero below, so any point maps to the viewport's
  // middle.
  if (halfHeight <= 0.0f || halfWidth <= 0.0f) return {0.5f, 0.5f};
  const Vector2 c = centre();
  return {(world.x - c.x) / (2.0f * halfWidth) + 0.5f, (world.y - c.y) / (2.0f * halfHeight) + 0.5f};
}

Vector2 CameraProjection::viewportToWorld(Vector2 v) const {
  const Vector2 c = centre();
  return {c.x + (v.x - 0.5f) * 2.0f * orthographicSize * aspect(), c.y + (v.y - 0.5f) * 2.0f * orthographicSize};
}

Vector2 CameraProjection::viewportToScreen(Vector2 v) const {
  return {viewport.x * static_cast<float>(screenWidth) + v.x * viewportPixelWidth(),
          viewport.y * static_cast<float>(screenHeight) + v.y * viewportPixelHeight()};
}

Vector2 CameraProjection::screenToViewport(Vector2 s) const {
  const float w = viewportPixelWidth();
  const float h = viewportPixelHeight();
  if (w <= 0.0f || h <= 0.0f) return {0.0f, 0.0f};
  return {(s.x - viewport.x * static_cast<float>(screenWidth)) / w,
          (s.y - viewport.y * static_cast<float>(screenHeight)) / h};
}

Vector2 CameraProjection::worldToScreen(Vector2 world) const { return viewportToScreen(worldToViewport(world)); }

Vector2 CameraProjection::screenToWorld(Vector2 screen) const { return viewportToWorld(screenToViewport(screen)); }

}  // namespace carom
