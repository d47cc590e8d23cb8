/*
 * Drives a set of tracks from one clock. update places the tracks first and then advances theTime
 * by the scaled frame time, so a play's first frame shows its starting pose. During a play theTime
 * counts elapsed time in both directions, and a reverse play hands duration - theTime to
 * moveToTime. At the end finishPlay snaps the tracks, clears the playing flag and runs the
 * completion last, so a play started by the completion is not switched off again.
 */
#include "ui/animation/SimpleAnimator.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/logging/KDebug.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

template <class Step>
void SimpleAnimator::eachTrack(Step step) {
  // A track may start or stop drivers from its call; walk a copy.
  const std::vector<Ref<SimpleAnimation>> tracks = animations();
  for (const Ref<SimpleAnimation>& track : tracks) {
    if (SimpleAnimation* live = track.get()) step(*live);
  }
}

const std::vector<Ref<SimpleAnimation>>& SimpleAnimator::animations() {
  if (animations_.empty()) collectAnimations();
  return animations_;
}

void SimpleAnimator::goForward(Completion completion) {
  // Snap first, direction second: setDirection re-arms the trigger rules, so the snap is not taken
  // as the new play's first pass.
  moveToFront();
  restartAnimation(true, std::move(completion));
}

void SimpleAnimator::goReverse(Completion completion) {
  moveToEnd();
  restartAnimation(false, std::move(completion));
}

void SimpleAnimator::playForward() { goForward(nullptr); }

void SimpleAnimator::go(bool playForward) {
  if (playForward) {
    goForward(nullptr);
  } else {
    goReverse(nullptr);
  }
}

void SimpleAnimator::restartAnimation(bool playForward, Completion completion) {
  animations();
  animationComplete_ = std::move(completion);
  theTime = 0.0f;
  animationShouldPlay = true;
  setDirection(playForward);
}

void SimpleAnimator::restartAfterDelay(float delay, bool playForward, Completion completion) {
  // The delayed call holds a Ref instead of this, so a driver gone by then is skipped and its
  // completion does not run.
  const Ref<SimpleAnimator> self(this);
  AnimationHelper::playAfterDelay(this, delay, [self, playForward, completion = std::move(completion)]() mutable {
    if (SimpleAnimator* driver = self.get()) driver->restartAnimation(playForward, std::move(completion));
  });
}

void SimpleAnimator::triggerRestart(bool playForward) {
  animations();
  gameObject()->setActive(true);
  theTime = 0.0f;
  animationShouldPlay = true;
  setDirection(playForward);
}

void SimpleAnimator::moveToFront() {
  eachTrack([this](SimpleAnimation& track) {
    track.setDuration(duration);
    track.moveToFront();
  });
  theTime = 0.0f;
}

void SimpleAnimator::moveToEnd() {
  eachTrack([this](SimpleAnimation& track) {
    // Handed out again because duration is public and may have changed since collection, and a
    // track's moveToEnd may use it as its time.
    track.setDuration(duration);
    track.moveToEnd();
  });
  theTime = duration;
}

void SimpleAnimator::moveToTime(float time) {
  // With duration 2 and a linear curve, time 1 gives 0.5 * 2 = 1. A duration of 0 or less maps to
  // 0, which also avoids the division.
  const float trackTime = duration > 0.0f ? timeCurve.evaluate(time / duration) * duration : 0.0f;
  eachTrack([trackTime](SimpleAnimation& track) { track.moveToTime(trackTime); });
}

void SimpleAnimator::setDirection(bool playForward) {
  forward = playForward;
  eachTrack([playForward](SimpleAnimation& track) { track.setDirection(playForward); });
}

void SimpleAnimator::stopAndMoveToFront() {
  stop();
  moveToFront();
}

// At rest this reads the position, since both snaps store it; in a reverse play theTime is elapsed
// time and starts near 0 at the end pose.
bool SimpleAnimator::isAtFront() const { return std::fabs(theTime) <= std::numeric_limits<float>::epsilon(); }

void SimpleAnimator::notifyComplete() {
  if (!animationComplete_) return;
  // Moved out and cleared before the call, so a new completion stored from inside it by
  // restartAnimation is not wiped afterwards.
  Completion completion = std::move(animationComplete_);
  animationComplete_ = nullptr;
  completion();
}

void SimpleAnimator::update() {
  if (!animationShouldPlay) return;
  moveToTime(forward ? theTime : duration - theTime);
  theTime += Time::deltaTime() * (forward ? forwardSpeed : reverseSpeed);
  if (duration <= 0.0f) {
    if (!reportedBadDuration_) {
      reportedBadDuration_ = true;
      KDebug::LogWarning("[SimpleAnimator] duration " + std::to_string(duration) + " on " + gameObject()->name() +
                             " is not positive; every play completes at once",
                         gameObject());
    }
    finishPlay();
    return;
  }
  if (theTime <= duration) return;
  if (loops) {
    theTime = duration - theTime;
    return;
  }
  finishPlay();
}

void SimpleAnimator::finishPlay() {
  if (forward) {
    moveToEnd();
  } else {
    moveToFront();
  }
  animationShouldPlay = false;
  notifyComplete();
}

void SimpleAnimator::collectAnimations() {
  // animations() asks again whenever the list is empty; this flag makes a driver without tracks
  // search only once.
  if (doneCollected_) return;
  doneCollected_ = true;
  animations_.clear();
  animations_.reserve(10);
  takeTracksOn(*gameObject());
  for (const Ref<GameObject>& entry : childAnimations) {
    if (const GameObject* object = entry.get()) {
      takeTracksOn(*object);
      continue;
    }
    const Transform* parent = transform()->parent();
    KDebug::LogError("[SimpleAnimator] Missing child animation: " + gameObject()->name() +
                         " parent:" + (parent ? parent->gameObject()->name() : std::string()),
                     gameObject());
  }
  if (CollectAllChildrenAnimations) takeTracksBelow(*gameObject());
}

void SimpleAnimator::takeTracksOn(const GameObject& object) {
  for (SimpleAnimation* track : object.getComponents<SimpleAnimation>()) {
    // enabled is read only here: a track disabled later stays in the list, and one enabled later
    // is not added.
    if (!track->enabled()) continue;
    track->setDuration(duration);
    animations_.emplace_back(track);
  }
}

void SimpleAnimator::takeTracksBelow(const GameObject& object) {
  // An inactive object ends the descent, so its whole branch is left out.
  if (!object.activeInHierarchy()) return;
  takeTracksOn(object);
  for (Transform* child : object.transform()->children()) takeTracksBelow(*child->gameObject());
}

}  // namespace carom
