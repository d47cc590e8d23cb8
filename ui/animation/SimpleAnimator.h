#pragma once

#include <functional>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace carom {

class SimpleAnimation;

// The tween driver: plays its tracks over `duration` seconds of scaled game time, forward or in
// reverse, once or looping, and runs a one-shot completion when a single play ends. A duration of
// 0 or less completes on the first advancing frame. Main thread; the completion may restart it.
class SimpleAnimator : public Component {
 public:
  using Completion = std::function<void()>;

  float duration = 1.0f;
  float forwardSpeed = 1.0f;
  float reverseSpeed = 1.0f;
  bool loops = false;
  // Normalised play position (0..1) to normalised track time.
  AnimationCurve timeCurve = AnimationCurve::linear();
  bool CollectAllChildrenAnimations = false;
  std::vector<Ref<GameObject>> childAnimations;

  void goForward(Completion completion);
  void goReverse(Completion completion);
  void playForward();
  void go(bool forward);
  // Stores the completion (replacing a pending one), restarts the time; does not move the tracks.
  void restartAnimation(bool playForward, Completion completion);
  void restartAfterDelay(float delay, bool playForward, Completion completion);
  // Restarts without touching the pending completion, activating the driver's object.
  void triggerRestart(bool playForward);
  void moveToFront();
  void moveToEnd();
  void moveToTime(float time);
  void setDirection(bool forward);
  void stop() { animationShouldPlay = false; }
  void stopAndMoveToFront();
  void pause(bool paused) { animationShouldPlay = !paused; }
  bool isAtFront() const;
  bool animationIsPlaying() const { return animationShouldPlay; }
  void notifyComplete();

  float theTime = 0.0f;
  bool animationShouldPlay = false;
  bool forward = true;

  // The driven tracks in collection order (collected on first need).
  const std::vector<Ref<SimpleAnimation>>& animations();

 protected:
  void update() override;

 private:
  void collectAnimations();
  void takeTracksOn(const GameObject& object);
  void takeTracksBelow(const GameObject& object);
  void finishPlay();
  template <class Step>
  void eachTrack(Step step);

  std::vector<Ref<SimpleAnimation>> animations_;
  bool doneCollected_ = false;
  bool reportedBadDuration_ = false;
  Completion animationComplete_;
};

}  // namespace carom
