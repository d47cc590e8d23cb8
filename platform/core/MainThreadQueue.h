#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace carom {

// Work handed back to the main thread by other threads, run in posting order once per frame
// (after input, before the scene loads and updates). Address the requester through a Ref and
// drop the result when it is gone.
class MainThreadQueue {
 public:
  // Callable from any thread.
  static void post(std::function<void()> work);
  // Runs what was posted before this call; work posted meanwhile waits for the next drain. A task
  // that throws is logged. Main thread only.
  static std::size_t drain();
  static std::size_t pending();
  static void clear();

 private:
  static std::mutex& mutex();
  static std::vector<std::function<void()>>& queue();
};

}  // namespace carom
