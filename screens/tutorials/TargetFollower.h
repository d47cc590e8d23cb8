#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

namespace carom {

class Button;
class TargetAnchor;

// A pointer that stands on an anchor (plus the anchor's offset) every frame, glides from one
// anchor to the next, and reports presses of the anchor's button; parked when it follows nothing.
class TargetFollower : public Component {
 public:
  using Action = std::function<void()>;

  Ref<TargetAnchor> myTarget;
  Action targetPressedCallback;
  Vector3 parkingSpace;

  // Anchors in the scene by id; an id no anchor carries answers null or false.
  static void enableTargetButton(std::string_view targetID, bool enabled);
  static Button* targetButtonWithID(std::string_view targetID);
  static bool targetIsAvailable(std::string_view targetID);
  // The first anchor whose id equals this one ignoring case, or null.
  static TargetAnchor* findTarget(std::string_view targetID);

  // Untargets, then follows the anchor found, if any.
  void findAndTarget(std::string_view targetID);
  // Untargets, then follows the anchor and routes its button's presses to targetPressed.
  void target(TargetAnchor* newTarget);
  // Always parks, whatever the argument says.
  void untarget(bool doPark);
  // Glides from here to the anchor over `time` seconds with an ease in and out, snaps there,
  // follows it and runs `arrived`.
  void moveToTarget(TargetAnchor* newTarget, float time, Action arrived);
  void notifiyWhenTargetPressed(Action callback);
  void targetPressed();
  Button* targetedButton();

 protected:
  void lateUpdate() override;

 private:
  Routine glide(Ref<TargetAnchor> to, float time, Action arrived);
  Vector3 standingPoint(const TargetAnchor& anchor) const;

  RoutineHandle glide_;
};

}  // namespace carom
