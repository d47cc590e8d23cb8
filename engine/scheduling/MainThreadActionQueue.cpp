/*
 * Passes actions from the threads that push them to the one that drains them, with the mutex
 * guarding the deque on both sides.
 */
#include "engine/scheduling/MainThreadActionQueue.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/logging/KDebug.h"

namespace carom {

void MainThreadActionQueue::push(Action action) {
  std::lock_guard lock(mutex_);
  actions_.push_back(std::move(action));
}

void MainThreadActionQueue::drain(std::size_t limit) {
  for (std::size_t taken = 0; taken < limit; ++taken) {
    // The lock covers only the removal: std::mutex is not recursive, so an action calling push
    // would otherwise deadlock.
    Action action;
    {
      std::lock_guard lock(mutex_);
      if (actions_.empty()) return;
      action = std::move(actions_.front());
      actions_.pop_front();
    }
    if (!action) continue;
    try {
      action();
    } catch (const std::exception& failure) {
      KDebug::LogError(std::string("[AnimationHelper] A main-thread action failed: ") + failure.what());
    }
  }
}

}  // namespace carom
