#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace carom {

class GameObject;
class TargetFollower;

// A tapping finger that rides on a target follower: it glides to an anchor and taps there, down
// and up every `downTime` seconds, until told to stop or go away.
class FingerPointer : public Component {
 public:
  using Action = std::function<void()>;

  std::vector<Ref<GameObject>> fingerUp;
  std::vector<Ref<GameObject>> fingerDown;
  float downTime = 1.0f;
  Ref<TargetFollower> follower;

  void startTapping();
  // Stops the loop and shows the finger up.
  void stopTapping();
  void showFinger(bool isDown);
  // Glides to the anchor with that id; there it reports the anchor's presses to `newNotify` and taps.
  void moveTo(const std::string& targetKey, float moveTime, Action newNotify);
  // Stops tapping, shows the finger up and parks the follower.
  void goAway();
  bool isTapping() const { return !tapping_.isDone(); }

 private:
  Routine tapLoop();

  RoutineHandle tapping_;
};

}  // namespace carom
