#pragma once

#include "engine/boot/SingletonComponent.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class Camera;

// The gameplay camera for the rest of the game's coordinate conversions; sits on the camera's object.
class GameCamera : public SingletonComponent<GameCamera> {
 public:
  // The camera on the shared instance's object (cached); none without either.
  static Camera* camera();
  // The screen point (pixels from the bottom-left) of a world point; the point itself without a camera.
  static Vector3 worldToScreenPoint(Vector3 worldPoint);
  static Vector3 screenToWorldPoint(Vector3 screenPoint);

 private:
  Ref<Camera> theCamera_;
};

}  // namespace carom
