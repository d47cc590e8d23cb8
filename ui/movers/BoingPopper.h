#pragma once

#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Vector.h"

namespace carom {

class Transform;

// A quick scale "boing" any code can give a transform: a pop out and back, a shrink to nothing or
// a grow from small. One at a time per transform; the tweens run on the shared tween component, so
// they go on while the popped object's own components are off.
class BoingPopper {
 public:
  using Completion = std::function<void()>;
  static constexpr float kVanishedScale = 0.001f;
  static constexpr float kGrowStartScale = 0.15f;

  // Each answers false and does nothing while the transform is already popping.
  static bool boingPop(Transform* theItem, float scale, float time, Completion complete = nullptr);
  static bool boingShrink(Transform* theItem, float scale, float time, Completion complete = nullptr);
  static bool boingGrow(Transform* theItem, float scale, float time, Completion complete = nullptr);
  static bool isPopping(const Transform* theItem);

 private:
  static bool run(Transform* theItem, Vector3 start, Vector3 mid, Vector3 end, float firstTime, float secondTime,
                  Completion complete);
  static std::vector<ObjectId>& itemsPopping();
};

}  // namespace carom
