/*
 * Converts corners of a target rectangle into viewport coordinates through the gameplay camera.
 * Both getters check measurable() first and return zero, with a warning logged, when the rectangle
 * or the camera is absent.
 */
#include "playfield/camera/PlayfieldViewportSizeValues.h"

#include "engine/logging/KDebug.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "playfield/camera/GameCamera.h"

namespace carom {
namespace {

constexpr float kOffsetLift = 1.05f;

// Dereferences the camera unchecked, so measurable() must have succeeded first. The rectangle's
// coordinates are taken as world points on the plane z = 0.
Vector2 viewportPoint(Vector2 point) {
  const Vector3 at = GameCamera::camera()->worldToViewportPoint({point.x, point.y, 0.0f});
  return {at.x, at.y};
}

}  // namespace

bool PlayfieldViewportSizeValues::measurable() const {
  if (targetRectangle && GameCamera::camera() != nullptr) return true;
  KDebug::LogWarning("[PlayfieldViewportSizeValues] No target rectangle or gameplay camera to measure with",
                     gameObject());
  return false;
}

Vector2 PlayfieldViewportSizeValues::getSize() const {
  if (!measurable()) return {};
  const Rect rect = targetRectangle->rect();
  const Vector2 low = viewportPoint(rect.min());
  const Vector2 high = viewportPoint(rect.max());
  // Corners at (0.1, 0.2) and (0.9, 0.8) in the viewport give a size of 0.8 by 0.6.
  return {high.x - low.x, high.y - low.y};
}

Vector2 PlayfieldViewportSizeValues::getOffset() const {
  if (!measurable()) return {};
  const Rect rect = targetRectangle->rect();
  return viewportPoint({rect.x, rect.y * kOffsetLift});
}

}  // namespace carom
