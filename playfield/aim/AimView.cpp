/*
 * Converts points through the main camera, which is looked up again on each call.
 */
#include "playfield/aim/AimView.h"

#include "platform/render/Camera.h"

namespace carom {

Vector3 AimView::worldToScreenPoint(Vector3 world) {
  const Camera* camera = Camera::main();
  return camera ? camera->worldToScreenPoint(world) : world;
}

Vector3 AimView::screenToWorldPoint(Vector3 screen) {
  const Camera* camera = Camera::main();
  Vector3 world = camera ? camera->screenToWorldPoint(screen) : screen;
  // Puts the result on the z = 0 plane, with or without a camera.
  world.z = 0.0f;
  return world;
}

}  // namespace carom
