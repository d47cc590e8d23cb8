#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace carom {

// What a suspended routine waits for before its next step.
struct RoutineWait {
  enum class Kind { Frames, ScaledSeconds, RealtimeSeconds, Condition, EndOfFrame };
  Kind kind = Kind::Frames;
  long frame = 0;               // Frames: resume once Time::frameCount() reaches it
  double until = 0;             // seconds on the scaled or the real-time clock
  std::function<bool()> ready;  // Condition
};

// A routine: a coroutine hosted by a component (Component::startRoutine) that steps once per
// frame at most, between update and lateUpdate. Take parameters by value: a routine outlives
// the call that made it.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  // Hands the coroutine to its scheduler.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// The awaitable behind every wait: stores the wait in the routine's promise.
struct RoutineAwaiter {
  RoutineWait wait;
  bool await_ready() const { return wait.kind == RoutineWait::Kind::Condition && wait.ready(); }
  void await_suspend(Routine::Handle routine) { routine.promise().wait = std::move(wait); }
  void await_resume() const {}
};

RoutineAwaiter nextFrame();
RoutineAwaiter waitForFrames(int frames);
// Scaled game time: a time scale of 0 holds the routine.
RoutineAwaiter waitForSeconds(float seconds);
// Real time since start-up, regardless of the time scale.
RoutineAwaiter waitForSecondsRealtime(float seconds);
// Both go on at once when the condition already holds, else check it once per frame.
RoutineAwaiter waitUntil(std::function<bool()> condition);
RoutineAwaiter waitWhile(std::function<bool()> condition);
// After this frame's render, before present.
RoutineAwaiter waitForEndOfFrame();

struct RoutineState {
  bool done = false;
};

// Names a started routine so it can be stopped or waited on; an empty handle reads as done.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool isDone() const { return !state_ || state_->done; }
  explicit operator bool() const { return state_ != nullptr; }
  bool operator==(const RoutineHandle& other) const { return state_ == other.state_; }

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
  std::shared_ptr<RoutineState> state_;
};

// Waits until operation.isDone(). Shared pointers and handles are kept by copy; other operations
// by address, so they must outlive the wait (a local of the routine does).
template <class Operation>
RoutineAwaiter waitFor(Operation&& operation) {
  using Plain = std::remove_cvref_t<Operation>;
  if constexpr (requires(const Plain& op) { op->isDone(); }) {
    return waitUntil([op = Plain(operation)] { return op && op->isDone(); });
  } else if constexpr (std::is_same_v<Plain, RoutineHandle>) {
    return waitUntil([op = Plain(operation)] { return op.isDone(); });
  } else {
    const Plain* op = &operation;
    return waitUntil([op] { return op->isDone(); });
  }
}

}  // namespace carom
