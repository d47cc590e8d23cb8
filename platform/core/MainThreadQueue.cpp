/*
 * Collects callables from other threads in one mutex-guarded vector and runs them in a batch on
 * the main thread. The mutex and the vector are built on first use, so posting does not depend on
 * static initialisation order.
 */
#include "platform/core/MainThreadQueue.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/log/Log.h"

namespace carom {

std::mutex& MainThreadQueue::mutex() {
  static std::mutex instance;
  return instance;
}

std::vector<std::function<void()>>& MainThreadQueue::queue() {
  static std::vector<std::function<void()>> instance;
  return instance;
}

void MainThreadQueue::post(std::function<void()> work) {
  std::lock_guard lock(mutex());
  queue().push_back(std::move(work));
}

std::size_t MainThreadQueue::drain() {
  std::vector<std::function<void()>> due;
  {
    // The lock covers only the swap: a task that posts while running would otherwise deadlock on
    // the same mutex, and its work lands in the emptied queue.
    std::lock_guard lock(mutex());
    due.swap(queue());
  }
  for (auto& work : due) {
    try {
      work();
    } catch (const std::exception& e) {
      Log::error(std::string("[MainThreadQueue] task failed: ") + e.what());
    } catch (...) {
      Log::error("[MainThreadQueue] task failed");
    }
  }
  return due.size();
}

std::size_t MainThreadQueue::pending() {
  std::lock_guard lock(mutex());
  return queue().size();
}

void MainThreadQueue::clear() {
  std::lock_guard lock(mutex());
  queue().clear();
}

}  // namespace carom
