/*
 * Runs deferred actions and tweens as coroutines on a host component. The play functions check the
 * host, wrap the action in one of the routines below and pass it to start, which returns a handle
 * only if the routine has not already finished. The lerpMe overloads fill in a missing host, curve
 * or completion and meet in the last one, which hosts runTween. Curves come from the content
 * folder through curvesFromContent, and awake copies them into the helper. Separately,
 * executeOnMainThread fills a static queue that update drains.
 */
#include "engine/scheduling/AnimationHelper.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/files/Files.h"
#include "platform/particles/ParticleSystem.h"

namespace carom {
namespace {

Routine runOnNextFrame(AnimationHelper::Action action) {
  co_await nextFrame();
  if (action) action();
}

Routine runAfterFrames(int frameCount, AnimationHelper::Action action) {
  for (int frame = 0; frame < frameCount; ++frame) co_await nextFrame();
  if (action) action();
}

Routine runAfterDelay(float delay, AnimationHelper::Action action) {
  co_await waitForSeconds(delay);
  if (action) action();
}

Routine runWhenTrue(AnimationHelper::Condition condition, AnimationHelper::Action action) {
  co_await waitUntil(std::move(condition));
  if (action) action();
}

Routine runWhenFalse(AnimationHelper::Condition condition, AnimationHelper::Action action) {
  co_await waitWhile(std::move(condition));
  if (action) action();
}

// The curve is copied so the tween does not depend on who owns it.
Routine runTween(float duration, AnimationHelper::ValueAction valueAction, AnimationCurve curve,
                 AnimationHelper::Action completion) {
  // Dividing 0 by a length of 0 would give NaN, which fails the loop test, so the value action
  // would never run; the end value is set here instead.
  if (duration == 0.0f) {
    valueAction(curve.evaluate(1.0f));
    if (completion) completion();
    co_return;
  }
  const double start = Time::time();
  const double length = duration;
  double t = (Time::time() - start) / length;
  // The test uses the t of the previous pass, so one call past 1 is made before the loop ends.
  // With a duration of 0.5 and frames every 0.2 seconds, t is 0, 0.4, 0.8 and 1.2, and the
  // completion follows on the frame after 1.2.
  while (t <= 1.0) {
    t = (Time::time() - start) / length;
    valueAction(curve.evaluate(static_cast<float>(t)));
    co_await nextFrame();
  }
  if (completion) completion();
}

bool activeHost(Component* host) { return host != nullptr && host->gameObject()->activeInHierarchy(); }

// Read once per content folder, so a game pointed at other content gets that content's curves.
const SharedCurves::Curves& curvesFromContent() {
  static std::filesystem::path readFrom;
  static SharedCurves::Curves curves;
  const std::filesystem::path file = Files::contentFolder() / "curves" / "shared-curves.json";
  // The path is remembered even when reading failed, so a bad file is read once and not at every
  // call. A new folder overwrites the same static array, so references returned earlier then show
  // the new curves.
  if (file != readFrom) {
    curves = SharedCurves::read(file);
    readFrom = file;
  }
  return curves;
}

}  // namespace

MainThreadActionQueue& AnimationHelper::executeOnMainThreadQueue() {
  // A function-local static needs no helper instance, so actions pushed before one exists wait
  // here until an update drains them.
  static MainThreadActionQueue queue;
  return queue;
}

void AnimationHelper::awake() {
  SingletonComponent<AnimationHelper>::awake();
  // This is a copy, so the running helper keeps its curves when the content folder changes later.
  curves_ = curvesFromContent();
}

// With 25 actions waiting, three frames run 10, 10 and 5.
void AnimationHelper::update() { executeOnMainThreadQueue().drain(kMainThreadActionsPerFrame); }

void AnimationHelper::executeOnMainThread(Action action) { executeOnMainThreadQueue().push(std::move(action)); }

AnimationHelper::Handle AnimationHelper::start(Component* host, Routine routine) {
  RoutineHandle handle = host->startRoutine(std::move(routine));
  // A routine that finished inside startRoutine, such as a tween of duration 0, leaves nothing to
  // cancel.
  if (handle.isDone()) return std::nullopt;
  return handle;
}

AnimationHelper::Handle AnimationHelper::playOnNextFrame(Component* host, Action action) {
  if (!activeHost(host)) return std::nullopt;
  return start(host, runOnNextFrame(std::move(action)));
}

AnimationHelper::Handle AnimationHelper::playAfterFrames(Component* host, int frameCount, Action action) {
  // The host is checked first, so a count of 0 on an inactive host runs nothing; playAfterDelay
  // tests the delay first and runs a short one even with a null host.
  if (!activeHost(host)) return std::nullopt;
  if (frameCount <= 0) {
    if (action) action();
    return std::nullopt;
  }
  return start(host, runAfterFrames(frameCount, std::move(action)));
}

AnimationHelper::Handle AnimationHelper::playAfterDelay(Component* host, float delay, Action action) {
  if (delay <= kImmediateDelay) {
    if (action) action();
    return std::nullopt;
  }
  // An inactive host could not run the routine anyway; asking it would only add a log line.
  if (!activeHost(host)) return std::nullopt;
  return start(host, runAfterDelay(delay, std::move(action)));
}

AnimationHelper::Handle AnimationHelper::playThenDeactivate(ParticleSystem* system, float extraDelay) {
  if (system == nullptr) {
    KDebug::LogError("[AnimationHelper] playThenDeactivate needs a particle system");
    return std::nullopt;
  }
  system->gameObject()->setActive(true);
  system->play(true);
  // The lambda holds a Ref and tests it, since the object may be gone by the time the wait ends.
  Ref<GameObject> object(system->gameObject());
  return playAfterDelay(instance(), system->main.duration + extraDelay, [object] {
    if (GameObject* shown = object.get()) shown->setActive(false);
  });
}

AnimationHelper::Handle AnimationHelper::playWhenTrue(Component* host, Condition condition, Action action) {
  // An empty condition is refused here because calling an empty std::function throws.
  if (!activeHost(host) || !condition) return std::nullopt;
  return start(host, runWhenTrue(std::move(condition), std::move(action)));
}

AnimationHelper::Handle AnimationHelper::playWhenFalse(Component* host, Condition condition, Action action) {
  if (!activeHost(host) || !condition) return std::nullopt;
  return start(host, runWhenFalse(std::move(condition), std::move(action)));
}

const AnimationCurve& AnimationHelper::curveWithType(int type) const {
  // A type of 16 or -1 becomes 1 before the cast to size_t, so the index stays inside the array.
  if (type < 0 || type >= kAnimationCurveTypeCount) type = static_cast<int>(AnimationCurveType::easeInEaseOut);
  return curves_[static_cast<std::size_t>(type)];
}

const AnimationCurve& AnimationHelper::sharedCurve(AnimationCurveType type) {
  if (AnimationHelper* shared = instance()) return shared->curveWithType(type);
  return curvesFromContent()[static_cast<std::size_t>(type)];
}

AnimationHelper::Handle AnimationHelper::lerpMe(float duration, ValueAction valueAction) {
  return lerpMe(nullptr, duration, sharedCurve(AnimationCurveType::easeInEaseOut), std::move(valueAction), nullptr);
}

AnimationHelper::Handle AnimationHelper::lerpMe(float duration, ValueAction valueAction, Action completion) {
  return lerpMe(nullptr, duration, sharedCurve(AnimationCurveType::easeInEaseOut), std::move(valueAction),
                std::move(completion));
}

AnimationHelper::Handle AnimationHelper::lerpMe(Component* host, float duration, ValueAction valueAction) {
  return lerpMe(host, duration, sharedCurve(AnimationCurveType::linear), std::move(valueAction), nullptr);
}

AnimationHelper::Handle AnimationHelper::lerpMe(Component* host, float duration, ValueAction valueAction,
                                                Action completion) {
  return lerpMe(host, duration, sharedCurve(AnimationCurveType::easeInEaseOut), std::move(valueAction),
                std::move(completion));
}

AnimationHelper::Handle AnimationHelper::lerpMe(Component* host, float duration, const AnimationCurve& curve,
                                                ValueAction valueAction) {
  return lerpMe(host, duration, curve, std::move(valueAction), nullptr);
}

AnimationHelper::Handle AnimationHelper::lerpMe(Component* host, float duration, ValueAction valueAction,
                                                Action completion, const AnimationCurve& curve) {
  return lerpMe(host, duration, curve, std::move(valueAction), std::move(completion));
}

AnimationHelper::Handle AnimationHelper::lerpMe(Component* host, float duration, const AnimationCurve& curve,
                                                ValueAction valueAction, Action completion) {
  if (!valueAction) {
    KDebug::LogError("[AnimationHelper] lerpMe needs a value action");
    return std::nullopt;
  }
  if (duration < 0.0f) {
    KDebug::LogWarning("[AnimationHelper] lerpMe was given a negative duration; it runs as 0");
    duration = 0.0f;
  }
  // Unlike the play functions, a tween moves to the shared instance when its host is inactive or
  // disabled, and from then on no longer depends on the caller's component.
  if (host == nullptr || !host->isActiveAndEnabled()) host = instance();
  if (host == nullptr) {
    KDebug::LogError("[AnimationHelper] No host for a tween; it jumps to its end");
    valueAction(curve.evaluate(1.0f));
    if (completion) completion();
    return std::nullopt;
  }
  return start(host, runTween(duration, std::move(valueAction), curve, std::move(completion)));
}

}  // namespace carom
