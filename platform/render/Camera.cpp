/*
 * Keeps the enabled cameras in one shared list, in the order they were enabled, and picks the main
 * camera and the drawing order from it. Conversions build a new projection from the current fields
 * at each call, so a moved camera or a resized target needs no refresh.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"

namespace carom {
namespace {

std::vector<Camera*>& enabledCameras() {
  // Never freed: cameras destroyed during exit still unregister.
  static auto* cameras = new std::vector<Camera*>();
  return *cameras;
}

Vector3 withZ(Vector2 p, float z) { return {p.x, p.y, z}; }

}  // namespace

void Camera::onEnable() { enabledCameras().push_back(this); }

void Camera::onDisable() { std::erase(enabledCameras(), this); }

Camera* Camera::main() {
  const auto& cameras = enabledCameras();
  for (Camera* camera : cameras) {
    if (camera->gameObject()->compareTag("MainCamera")) return camera;
  }
  // The fallback is the camera enabled longest ago; disabling and enabling it again sends it to
  // the back.
  return cameras.empty() ? nullptr : cameras.front();
}

std::vector<Camera*> Camera::allCameras() {
  // Sorts a copy, because main() relies on the enabling order of the shared list. The stable sort
  // keeps that order among equal depths: A, B, C with depths 1, 0, 0 give B, C, A.
  std::vector<Camera*> cameras = enabledCameras();
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cameras;
}

CameraProjection Camera::projection() const {
  CameraProjection p;
  p.orthographicSize = orthographicSize;
  const Vector3 position = transform()->position();
  p.position = {position.x, position.y};
  p.shakeOffset = {shakeOffset.x, shakeOffset.y};
  p.viewport = rect;
  // With a target texture, screen points are measured in its pixels, so they do not match window
  // positions.
  p.screenWidth = targetTexture ? targetTexture->width() : Screen::width();
  p.screenHeight = targetTexture ? targetTexture->height() : Screen::height();
  return p;
}

Vector3 Camera::worldToScreenPoint(Vector3 w) const { return withZ(projection().worldToScreen({w.x, w.y}), w.z); }
Vector3 Camera::screenToWorldPoint(Vector3 s) const { return withZ(projection().screenToWorld({s.x, s.y}), s.z); }
Vector3 Camera::worldToViewportPoint(Vector3 w) const { return withZ(projection().worldToViewport({w.x, w.y}), w.z); }
Vector3 Camera::viewportToWorldPoint(Vector3 v) const { return withZ(projection().viewportToWorld({v.x, v.y}), v.z); }
Vector3 Camera::screenToViewportPoint(Vector3 s) const { return withZ(projection().screenToViewport({s.x, s.y}), s.z); }
Vector3 Camera::viewportToScreenPoint(Vector3 v) const { return withZ(projection().viewportToScreen({v.x, v.y}), v.z); }

}  // namespace carom
