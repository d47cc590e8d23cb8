#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

namespace carom {

class Transform;

// Shakes an object on the screen in bursts to draw the eye (a visual shake, no device vibration):
// loopTime seconds of jitter, then timeBetweenLoops still, around the position of the first start.
class Vibrate : public Component {
 public:
  Ref<Transform> target;
  float loopTime = 1.5f;
  float timeBetweenLoops = 1.0f;
  float vibrationMagnitude = 0.15f;  // the target's local units
  bool firstTime = true;
  Vector2 baseLocalPosition;

  void StartAnimation();
  void StopAnimation();

 protected:
  void onDisable() override { StopAnimation(); }

 private:
  Routine shake();
  void placeAtBase();

  std::optional<RoutineHandle> running_;
};

}  // namespace carom
