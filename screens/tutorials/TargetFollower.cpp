/*
 * Keeps a pointer standing on a scene anchor and passes presses of the anchor's button to one
 * callback. While myTarget is set, lateUpdate moves the pointer to the anchor; untarget clears it
 * and parks. A glide runs as a routine and ends by calling target, which hooks up the button. The
 * callback belongs to the follower, so it outlives a change of anchor.
 */
#include "screens/tutorials/TargetFollower.h"

#include <algorithm>
#include <utility>

#include "engine/text/AsciiCase.h"
#include "platform/canvas/Button.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "screens/tutorials/TargetAnchor.h"

namespace carom {

TargetAnchor* TargetFollower::findTarget(std::string_view targetID) {
  for (TargetAnchor* anchor : findObjectsOfType<TargetAnchor>()) {
    if (AsciiCase::equal(anchor->anchorID, targetID)) return anchor;
  }
  return nullptr;
}

void TargetFollower::enableTargetButton(std::string_view targetID, bool enabled) {
  if (TargetAnchor* anchor = findTarget(targetID)) anchor->enableButtonInteraction(enabled);
}

Button* TargetFollower::targetButtonWithID(std::string_view targetID) {
  TargetAnchor* anchor = findTarget(targetID);
  return anchor ? anchor->button() : nullptr;
}

bool TargetFollower::targetIsAvailable(std::string_view targetID) { return findTarget(targetID) != nullptr; }

void TargetFollower::findAndTarget(std::string_view targetID) {
  untarget(true);
  if (TargetAnchor* anchor = findTarget(targetID)) target(anchor);
}

void TargetFollower::target(TargetAnchor* newTarget) {
  // Must come before listening: when the same anchor is targeted again, a later untarget would
  // wipe the action just set.
  untarget(true);
  if (newTarget == nullptr) return;
  myTarget = Ref<TargetAnchor>(newTarget);
  newTarget->listenForButtonTap([self = Ref<TargetFollower>(this)] {
    if (TargetFollower* follower = self.get()) follower->targetPressed();
  });
}

void TargetFollower::untarget(bool) {
  if (TargetAnchor* anchor = myTarget.get()) anchor->unlisten();
  myTarget = Ref<TargetAnchor>();
  transform()->setPosition(parkingSpace);
}

void TargetFollower::moveToTarget(TargetAnchor* newTarget, float time, Action arrived) {
  if (newTarget == nullptr) return;
  // A new glide replaces the running one, whose arrived callback then never runs; a null target
  // has already returned and leaves it alone.
  stopRoutine(glide_);
  glide_ = startRoutine(glide(Ref<TargetAnchor>(newTarget), time, std::move(arrived)));
}

Routine TargetFollower::glide(Ref<TargetAnchor> to, float time, Action arrived) {
  const Vector3 from = transform()->position();
  float elapsed = 0.0f;
  // A time of zero or less skips the loop, so the division never sees zero.
  while (elapsed < time && to) {
    const float t = std::clamp(elapsed / time, 0.0f, 1.0f);
    // Smoothstep: t = 0.25 gives 0.0625 * 2.5, about 0.156 of the way, and t = 0.5 gives half. The
    // anchor's place is read again each frame, so a moving anchor is still met.
    const float eased = t * t * (3.0f - 2.0f * t);
    transform()->setPosition(from + (standingPoint(*to) - from) * eased);
    co_await nextFrame();
    elapsed += Time::deltaTime();
  }
  // If the anchor vanished during the glide, no new target is taken and arrived does not run.
  TargetAnchor* anchor = to.get();
  if (anchor == nullptr) co_return;
  transform()->setPosition(standingPoint(*anchor));
  target(anchor);
  if (arrived) arrived();
}

void TargetFollower::notifiyWhenTargetPressed(Action callback) {
  TargetAnchor* anchor = myTarget.get();
  // With nothing targeted the callback is dropped, so a target must be set first.
  if (anchor == nullptr) return;
  targetPressedCallback = std::move(callback);
  anchor->listenForButtonTap([self = Ref<TargetFollower>(this)] {
    if (TargetFollower* follower = self.get()) follower->targetPressed();
  });
}

void TargetFollower::targetPressed() {
  if (targetPressedCallback) targetPressedCallback();
}

Button* TargetFollower::targetedButton() {
  TargetAnchor* anchor = myTarget.get();
  return anchor ? anchor->button() : nullptr;
}

void TargetFollower::lateUpdate() {
  if (const TargetAnchor* anchor = myTarget.get()) transform()->setPosition(standingPoint(*anchor));
}

Vector3 TargetFollower::standingPoint(const TargetAnchor& anchor) const {
  return anchor.transform()->position() + anchor.offset;
}

}  // namespace carom
