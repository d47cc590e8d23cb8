/*
 * Ties a coroutine's lifetime to its owning Routine and builds the waits a routine can co_await.
 * The factories only fill in a RoutineWait; the awaiter moves it into the promise, where the
 * scheduler tests it.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace carom {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // The coroutine held so far has no other owner; the exchange then empties the source, so the
    // new one is destroyed only once.
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

RoutineAwaiter nextFrame() { return waitForFrames(1); }

RoutineAwaiter waitForFrames(int frames) {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::Frames;
  // At frame 10, a request for 3 resumes at 13, while 0 or less counts as 1 and resumes at 11.
  wait.frame = Time::frameCount() + (frames < 1 ? 1 : frames);
  return {std::move(wait)};
}

RoutineAwaiter waitForSeconds(float seconds) {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::ScaledSeconds;
  wait.until = Time::time() + seconds;
  return {std::move(wait)};
}

RoutineAwaiter waitForSecondsRealtime(float seconds) {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::RealtimeSeconds;
  wait.until = Time::realtimeSinceStartup() + seconds;
  return {std::move(wait)};
}

RoutineAwaiter waitUntil(std::function<bool()> condition) {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::Condition;
  wait.ready = std::move(condition);
  return {std::move(wait)};
}

RoutineAwaiter waitWhile(std::function<bool()> condition) {
  return waitUntil([condition = std::move(condition)] { return !condition(); });
}

RoutineAwaiter waitForEndOfFrame() {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::EndOfFrame;
  return {std::move(wait)};
}

}  // namespace carom
