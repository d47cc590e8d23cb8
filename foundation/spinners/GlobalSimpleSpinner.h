#pragma once

#include "engine/boot/SingletonComponent.h"
#include "platform/core/Vector.h"

namespace carom {

// One spin angle shared by every uniform spinner and block spinner, so they all stand at the same
// angle; it stands still while the game is paused.
class GlobalSimpleSpinner : public SingletonComponent<GlobalSimpleSpinner> {
 public:
  float speed = -10.0f;
  bool randomSpeed = false;
  float rotationValue = 0.0f;
  // Carried by the scenes; the shared value does not use them.
  Vector3 axis{0, 0, 1};
  bool randomAxis = false;
  bool randomStart = true;
  bool spaceSelf = true;

  // The shared angle in degrees (0 without a spinner in the scene).
  static float GetCurrentRotation();

 protected:
  void start() override;
  void lateUpdate() override;
};

}  // namespace carom
