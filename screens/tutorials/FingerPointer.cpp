/*
 * Drives a finger that glides to an anchor on a follower and then alternates its down and up
 * images there. At most one tap loop is tracked in tapping_, and starting, moving and leaving each
 * stop it first.
 */
#include "screens/tutorials/FingerPointer.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "screens/tutorials/TargetAnchor.h"
#include "screens/tutorials/TargetFollower.h"

namespace carom {

void FingerPointer::startTapping() {
  // Without this a second start would leave two loops switching the same images.
  stopRoutine(tapping_);
  tapping_ = startRoutine(tapLoop());
}

void FingerPointer::stopTapping() {
  stopRoutine(tapping_);
  tapping_ = RoutineHandle();
  showFinger(false);
}

void FingerPointer::showFinger(bool isDown) {
  for (const Ref<GameObject>& image : fingerDown) {
    if (GameObject* it = image.get()) it->setActive(isDown);
  }
  for (const Ref<GameObject>& image : fingerUp) {
    if (GameObject* it = image.get()) it->setActive(!isDown);
  }
}

void FingerPointer::moveTo(const std::string& targetKey, float moveTime, Action newNotify) {
  stopTapping();
  TargetFollower* rider = follower.get();
  if (rider == nullptr) return;
  // The glide can outlast this component, so the arrival callback holds a Ref and gives up if the
  // finger is gone.
  const Ref<FingerPointer> self(this);
  rider->moveToTarget(TargetFollower::findTarget(targetKey), moveTime, [self, newNotify = std::move(newNotify)] {
    FingerPointer* finger = self.get();
    if (finger == nullptr) return;
    if (TargetFollower* arrived = finger->follower.get()) arrived->notifiyWhenTargetPressed(newNotify);
    finger->startTapping();
  });
}

void FingerPointer::goAway() {
  stopTapping();
  if (TargetFollower* rider = follower.get()) rider->untarget(true);
}

Routine FingerPointer::tapLoop() {
  // The loop has no end of its own and runs until stopRoutine. A full tap takes twice downTime.
  while (true) {
    showFinger(true);
    co_await waitForSeconds(downTime);
    showFinger(false);
    co_await waitForSeconds(downTime);
  }
}

}  // namespace carom
