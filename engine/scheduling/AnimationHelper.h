#pragma once

#include <functional>
#include <optional>

#include "engine/boot/SingletonComponent.h"
#include "engine/scheduling/AnimationCurveType.h"
#include "engine/scheduling/MainThreadActionQueue.h"
#include "engine/scheduling/SharedCurves.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

namespace carom {

class ParticleSystem;

// The one scheduler through which everything defers work: next frame, after frames, after a delay,
// when a condition turns true or false; tweens of a value through a shared curve; and the queue that
// brings work from other threads to the main thread (at most 10 actions a frame).
//
// Every deferred action is a routine on its host component: it runs on the main thread and is
// dropped unrun when the host is deactivated or destroyed first. Delays and tweens follow scaled
// game time, so they stand still while the time scale is 0. The handle lets the host cancel; none is
// returned when nothing was scheduled or the action already ran.
class AnimationHelper : public SingletonComponent<AnimationHelper> {
 public:
  using Action = std::function<void()>;
  using Condition = std::function<bool()>;
  using ValueAction = std::function<void(float)>;
  using Handle = std::optional<RoutineHandle>;

  // Actions queued beyond this wait for the next frame.
  static constexpr std::size_t kMainThreadActionsPerFrame = 10;
  // Delays this short run at once, inside the call.
  static constexpr float kImmediateDelay = 0.001f;

  static Handle playOnNextFrame(Component* host, Action action);
  // A count of 0 or less runs the action inside the call.
  static Handle playAfterFrames(Component* host, int frameCount, Action action);
  static Handle playAfterDelay(Component* host, float delay, Action action);
  static Handle playWhenTrue(Component* host, Condition condition, Action action);
  static Handle playWhenFalse(Component* host, Condition condition, Action action);
  // Shows and plays the system with its children, then hides its object after the system's
  // duration plus the extra delay; the shared instance hosts the wait.
  static Handle playThenDeactivate(ParticleSystem* system, float extraDelay = 0.0f);

  // Tweens: the value action is called once per frame with curve(t), t = elapsed / duration growing
  // from 0 (the first call inside lerpMe) to the first value past 1; the completion runs one frame
  // after that last call. A duration of 0 calls curve(1) and the completion at once; a negative one
  // is treated as 0 with a warning. A missing or inactive host is replaced by the shared instance.
  static Handle lerpMe(float duration, ValueAction valueAction);
  static Handle lerpMe(float duration, ValueAction valueAction, Action completion);
  // Without a completion this form runs linear, the others without a curve ease in and out.
  static Handle lerpMe(Component* host, float duration, ValueAction valueAction);
  static Handle lerpMe(Component* host, float duration, ValueAction valueAction, Action completion);
  static Handle lerpMe(Component* host, float duration, const AnimationCurve& curve, ValueAction valueAction);
  static Handle lerpMe(Component* host, float duration, const AnimationCurve& curve, ValueAction valueAction,
                       Action completion);
  static Handle lerpMe(Component* host, float duration, ValueAction valueAction, Action completion,
                       const AnimationCurve& curve);

  // The shared curve of that type; values outside the enumeration give easeInEaseOut.
  const AnimationCurve& curveWithType(int type) const;
  const AnimationCurve& curveWithType(AnimationCurveType type) const { return curveWithType(static_cast<int>(type)); }
  // The same from the running helper, or from the content's curve file when there is none.
  static const AnimationCurve& sharedCurve(AnimationCurveType type);

  static float lerpNoClamp(float start, float end, float t) { return start + (end - start) * t; }
  static Vector3 lerpNoClamp(const Vector3& start, const Vector3& end, float t) {
    return Vector3{lerpNoClamp(start.x, end.x, t), lerpNoClamp(start.y, end.y, t), lerpNoClamp(start.z, end.z, t)};
  }

  // Queues an action for the main thread; callable from any thread.
  static void executeOnMainThread(Action action);

 protected:
  void awake() override;
  void update() override;

 private:
  static MainThreadActionQueue& executeOnMainThreadQueue();
  static Handle start(Component* host, Routine routine);

  SharedCurves::Curves curves_ = SharedCurves::allLinear();
};

}  // namespace carom
