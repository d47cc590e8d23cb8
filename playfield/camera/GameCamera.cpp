/*
 * Finds the camera beside the shared instance, keeps it for later calls, and passes point
 * conversions to it. Callers can convert before a camera exists, but then get their input back
 * unconverted, so a returned point alone doesn't prove that a conversion took place.
 */
#include "playfield/camera/GameCamera.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace carom {

Camera* GameCamera::camera() {
  GameCamera* self = instance();
  if (self == nullptr) return nullptr;
  if (!self->theCamera_) self->theCamera_ = Ref<Camera>(self->gameObject()->getComponent<Camera>());
  return self->theCamera_.get();
}

Vector3 GameCamera::worldToScreenPoint(Vector3 worldPoint) {
  const Camera* eye = camera();
  return eye ? eye->worldToScreenPoint(worldPoint) : worldPoint;
}

Vector3 GameCamera::screenToWorldPoint(Vector3 screenPoint) {
  const Camera* eye = camera();
  return eye ? eye->screenToWorldPoint(screenPoint) : screenPoint;
}

}  // namespace carom
