#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace carom {

// Progress of work that finishes on a later frame (scene loads and unloads). Routines wait on
// one with waitFor(operation).
class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  // True when the request could not be carried out (already reported in the log); it is done too.
  bool failed() const { return failed_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  // Runs once the operation is done, at once when it already is.
  void onCompleted(std::function<void()> handler) {
    if (done_) {
      handler();
    } else {
      completed_.push_back(std::move(handler));
    }
  }

  void finish(bool failed = false) {
    if (done_) return;
    done_ = true;
    failed_ = failed;
    for (auto& handler : std::exchange(completed_, {})) handler();
  }

 private:
  bool done_ = false;
  bool failed_ = false;
  std::vector<std::function<void()>> completed_;
};

}  // namespace carom
