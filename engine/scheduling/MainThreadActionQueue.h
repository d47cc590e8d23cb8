#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace carom {

// A first-in first-out queue of actions, filled from any thread and drained on the main thread a
// bounded number at a time.
class MainThreadActionQueue {
 public:
  using Action = std::function<void()>;

  void push(Action action);
  // Runs up to `limit` actions from the front, in order, outside the lock (an action may queue more;
  // those wait for a later drain). An empty action is skipped but still counts toward the limit.
  void drain(std::size_t limit);

 private:
  std::mutex mutex_;
  std::deque<Action> actions_;
};

}  // namespace carom
